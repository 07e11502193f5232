#!/usr/bin/env python3
"""Release notes from CHANGELOG.md (Keep a Changelog form), for the package and
the software centre, so that both say what the one changelog says.

  changelog.py debian CHANGELOG.md OUT PACKAGE VERSION REVISION MAINTAINER
      the Debian changelog (uncompressed) of every released version; VERSION
      must be the newest, so that the package and its changelog agree
  changelog.py appstream CHANGELOG.md TEMPLATE OUT
      TEMPLATE's @RELEASES@ line replaced by one <release> per version
"""

import datetime
import html
import re
import sys
import textwrap

HEADING = re.compile(r"^## \[(?P<version>[^\]]+)\](?: - (?P<date>\d{4}-\d{2}-\d{2}))?\s*$")


def releases(path):
    """[(version, date, [(kind, entry text)])], newest first, without Unreleased."""
    found, kind, entry = [], None, None
    for line in open(path, encoding="utf-8").read().splitlines():
        heading = HEADING.match(line)
        if heading:
            found.append((heading["version"], heading["date"], []))
            continue
        if not found:
            continue
        if line.startswith("### "):
            kind = line[4:].strip()
        elif line.startswith("- "):
            entry = [line[2:].strip()]
            found[-1][2].append((kind, entry))
        elif line.startswith("  ") and entry is not None and line.strip():
            entry.append(line.strip())
        elif not line.strip():
            entry = None
    return [(v, d, [(k, " ".join(e)) for k, e in items])
            for v, d, items in found if v.lower() != "unreleased"]


def debian(changelog, out, package, newest, revision, maintainer):
    found = releases(changelog)
    if not found or found[0][0] != newest:
        sys.exit("changelog.py: %s has no section for %s above the others" % (changelog, newest))
    text = ""
    for version, date, items in found:
        when = datetime.datetime.strptime(date, "%Y-%m-%d").replace(
            hour=12, tzinfo=datetime.timezone.utc)
        text += "%s (%s-%s) unstable; urgency=medium\n\n" % (package, version, revision)
        for kind, entry in items:
            text += textwrap.fill("%s: %s" % (kind, entry), 78, initial_indent="  * ",
                                  subsequent_indent="    ") + "\n"
        text += "\n -- %s  %s\n\n" % (maintainer, when.strftime("%a, %d %b %Y %H:%M:%S %z"))
    open(out, "w", encoding="utf-8").write(text.rstrip("\n") + "\n")


def appstream(changelog, template, out):
    lines = []
    for version, date, items in releases(changelog):
        lines.append('    <release version="%s" date="%s">' % (version, date))
        lines.append("      <description>")
        lines.append("        <ul>")
        for kind, entry in items:
            # Markdown's `code` marks are left out: AppStream text is plain.
            lines.append("          <li>%s</li>" % html.escape("%s: %s" % (kind, entry.replace("`", ""))))
        lines.append("        </ul>")
        lines.append("      </description>")
        lines.append("    </release>")
    text = open(template, encoding="utf-8").read().replace("    @RELEASES@\n", "\n".join(lines) + "\n")
    open(out, "w", encoding="utf-8").write(text)


if __name__ == "__main__":
    if sys.argv[1] == "debian":
        debian(*sys.argv[2:8])
    elif sys.argv[1] == "appstream":
        appstream(*sys.argv[2:5])
    else:
        sys.exit("changelog.py: debian or appstream")
