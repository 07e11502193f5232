#!/bin/sh
# Builds the Debian package from a configured build tree and checks what it
# installs: the desktop entry and metainfo validate, the MIME type claims
# *.rvz, the udev rule grants the seat's user access without a world-writable
# mode, both programs are there with their manual pages, the completions, the
# translations, the copyright file and the changelog; and lintian finds no
# error and no warning in the package (information tags are allowed).
#   scripts/check-package.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build="${1:-build}"

stage="$(mktemp -d)"
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build" --prefix /usr >/dev/null

fail() { echo "check-package: $*" >&2; exit 1; }
for program in rv860ze-editor rv860ze-tool; do
    [ -x "$stage/usr/bin/$program" ] || fail "$program not installed"
done
for module in rv860ze-ola.so rv860ze-plot.so; do
    [ -n "$(find "$stage/usr/lib" -path "*/rv860ze-editor/$module")" ] || fail "$module not installed"
done
for page in rv860ze-editor rv860ze-tool; do
    [ -f "$stage/usr/share/man/man1/$page.1.gz" ] || fail "manual page $page(1) not installed"
done
for completion in bash-completion/completions/rv860ze-tool zsh/vendor-completions/_rv860ze-tool \
    fish/vendor_completions.d/rv860ze-tool.fish; do
    [ -f "$stage/usr/share/$completion" ] || fail "$completion not installed"
done
for language in de fr; do
    for domain in rv860ze-editor rv860ze-tool; do
        [ -f "$stage/usr/share/locale/$language/LC_MESSAGES/$domain.mo" ] ||
            fail "$language catalogue of $domain not installed"
    done
done
# The installed tool finds its catalogues beside it, under share/locale.
LANG=C.UTF-8 LANGUAGE=de "$stage/usr/bin/rv860ze-tool" --help | grep -q '^Befehle:' ||
    fail "the installed rv860ze-tool does not find its German catalogue"
doc="$stage/usr/share/doc/rv860ze-editor"
[ -f "$doc/copyright" ] || fail "copyright file not installed"
zcat "$doc/changelog.Debian.gz" | head -1 | grep -q '^rv860ze-editor (' || fail "changelog.Debian.gz missing"
grep -q '<project_license>Apache-2.0</project_license>' \
    "$stage/usr/share/metainfo/lighting.tarvo.Rv860zeEditor.metainfo.xml" || fail "licence not in metainfo"
desktop-file-validate "$stage/usr/share/applications/rv860ze-editor.desktop"
grep -q '^Exec=rv860ze-editor %f$' "$stage/usr/share/applications/rv860ze-editor.desktop" ||
    fail "desktop entry does not pass the file"
appstreamcli validate --no-net "$stage/usr/share/metainfo/lighting.tarvo.Rv860zeEditor.metainfo.xml" >/dev/null
grep -q '<modalias>usb:v1781p0B42d\*</modalias>' \
    "$stage/usr/share/metainfo/lighting.tarvo.Rv860zeEditor.metainfo.xml" || fail "modalias missing"
grep -q '<glob pattern="\*.rvz"/>' "$stage/usr/share/mime/packages/rv860ze-editor.xml" ||
    fail "MIME glob missing"
[ -f "$stage/usr/share/icons/hicolor/48x48/apps/rv860ze-editor.png" ] || fail "icon missing"
rule="$(find "$stage" -name '60-rv860ze.rules' | head -1)"
[ -n "$rule" ] || fail "udev rule not installed"
grep -qi 'idVendor}=="1781"' "$rule" && grep -qi 'idProduct}=="0b42"' "$rule" ||
    fail "udev rule does not match 1781:0b42"
grep -q 'TAG+="uaccess"' "$rule" || fail "udev rule does not grant the seat's user access"
if grep -q 'MODE="0*666"' "$rule"; then fail "udev rule is world-writable"; fi

(cd "$build" && cpack -G DEB >/dev/null)
deb="$(ls "$build"/rv860ze-editor_*.deb | head -1)"
dpkg-deb --field "$deb" Depends | grep -q 'libwx' || fail "package dependencies not computed"
# Root is told that lintian should not run as root; that note is no finding.
command -v lintian >/dev/null || fail "lintian is not installed (scripts/install-deps.sh)"
tags="$(lintian --fail-on none "$deb" 2>/dev/null | grep -E '^(E|W): ' || true)"
[ -z "$tags" ] || fail "lintian: $(echo; echo "$tags")"
echo "check-package: $(basename "$deb") and its files are fine"
