#!/bin/sh
# Installs what building, running and testing need, from Debian 12's packages.
set -eu

PACKAGES="
    cmake g++ make pkg-config python3
    libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev
    libwxgtk3.2-dev libusb-1.0-0-dev
    gettext wx3.2-i18n
    libcairo2-dev
    umockdev libumockdev-dev libglib2.0-dev
    xvfb xauth valgrind libx11-dev libxtst-dev xdotool x11-utils openbox imagemagick
    libgtk-3-dev
    clang-14 libclang-rt-14-dev
    desktop-file-utils appstream dpkg-dev file lintian man-db
    bash-completion zsh fish
    ola libola-dev
    nodejs iproute2
    hyperfine
    poppler-utils
    linux-perf
"

missing=""
for package in $PACKAGES; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done
# Some nodejs builds carry their own npm and conflict with Debian's.
command -v npm >/dev/null 2>&1 || missing="$missing npm"

if [ -n "$missing" ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    echo "Installing:$missing"
    $SUDO apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing
fi

# The E1.31 (sACN) sender of the OLA input tests, a package from npm at the
# version its lock file pins, installed into the tests' own folder.
sender="$(dirname "$0")/../tests/ola/sacn"
if ! grep -qs '"version": "4.6.2"' "$sender/node_modules/sacn/package.json"; then
    npm ci --prefix "$sender" --no-audit --no-fund --loglevel=error
fi
