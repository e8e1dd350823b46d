#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks an installed Pipit as a distribution would: the desktop entry, the AppStream metadata, the
# manual page and the documents, then lintian on a throwaway .deb made from the install tree.
#
#   scripts/check-package.sh DESTDIR     # a tree made by: DESTDIR=D cmake --install build --prefix /usr
#
# The .deb gets what debhelper would add (a Debian copyright file, a changelog, the manual page
# compressed, the binary stripped, links within /usr made relative, the libraries' packages as
# dependencies), so lintian judges what the install tree itself holds. The tags about the made-up
# maintainer and changelog are left out. Lintian's errors fail the check; its warnings and notes
# are printed.
set -euo pipefail
tree="$(cd "$1" && pwd)"
fail() { echo "check-package: $*" >&2; exit 1; }
usr="$tree/usr"
[ -x "$usr/bin/pipit" ] || [ -x "$usr/games/pipit" ] || fail "no pipit under $usr/bin or $usr/games (install with --prefix /usr)"

desktop="$usr/share/applications/app.pipit.Pipit.desktop"
metainfo="$usr/share/metainfo/app.pipit.Pipit.metainfo.xml"
for path in "$desktop" "$metainfo" "$usr/share/man/man6/pipit.6" "$usr/share/doc/pipit/CREDITS.md" \
            "$usr/share/doc/pipit/LICENSE" "$usr/share/doc/pipit/licences/fluent-emoji-flat.txt"; do
  [ -f "$path" ] || fail "nothing installed at ${path#"$tree"/}"
done

# SingleMainWindow came with version 1.5 of the desktop entry format; desktop-file-validate before
# 0.27 (Debian 12 has 0.26) calls it an unknown key. That one line is forgiven, nothing else.
validated="$(desktop-file-validate "$desktop" 2>&1 || true)"
problems="$(grep -v -e ': hint: ' -e 'file contains key "SingleMainWindow" in group "Desktop Entry"' <<<"$validated" || true)"
[ -z "$problems" ] || fail "the desktop entry does not validate:
$problems"
appstreamcli validate --no-net "$metainfo" >/dev/null || { appstreamcli validate --no-net "$metainfo"; fail "the metainfo does not validate"; }
grep -q '^\.TH PIPIT "6"' "$usr/share/man/man6/pipit.6" || fail "the manual page is not in section 6"
# The fonts are the system's: the assets hold links to them, never a second copy.
for font in "$usr"/share/pipit/assets/fonts/*.ttf "$usr"/share/games/pipit/assets/fonts/*.ttf; do
  [ -e "$font" ] || [ -L "$font" ] || continue
  [ -L "$font" ] || fail "${font#"$tree"/} is a copy of a font, not a link to the system's"
done

if ! command -v lintian >/dev/null || ! command -v dpkg-deb >/dev/null; then
  echo "check-package: lintian or dpkg-deb is missing; the .deb was not checked (scripts/setup.sh installs them)"
  exit 0
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/pipit-deb-XXXXXX")"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
root="$work/root"
cp -a "$tree" "$root"
doc="$root/usr/share/doc/pipit"
gzip -9n "$root/usr/share/man/man6/pipit.6"
strip --strip-unneeded --remove-section=.comment --remove-section=.note "$root"/usr/bin/pipit
# dh_link: a link from one place under /usr to another is relative.
while IFS= read -r -d '' link; do
  target="$(readlink "$link")"
  case "$target" in
    /usr/*) ln -sfn "$(realpath -m --relative-to="$(dirname "${link#"$root"}")" "$target")" "$link" ;;
  esac
done < <(find "$root/usr" -type l -print0)
version="$("$usr/bin/pipit" --version 2>/dev/null | awk '{print $2}' || echo 0.1)"
cat >"$doc/copyright" <<EOF
Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: pipit

Files: *
Copyright: 2026 The Pipit developers
License: GPL-3+
 On Debian systems the full text of the GNU General Public License version 3
 is in /usr/share/common-licenses/GPL-3.

Files: usr/share/pipit/assets/pictures/*
Copyright: 2022 Microsoft Corporation (Fluent Emoji), 2026 the Pipit developers
License: MIT
 See /usr/share/doc/pipit/licences/fluent-emoji-flat.txt.
EOF
printf 'pipit (%s-1) unstable; urgency=medium\n\n  * A throwaway package made to check the install tree.\n\n -- Pipit developers <pipit@localhost>  Thu, 01 Jan 2026 00:00:00 +0000\n' \
  "$version" | gzip -9n >"$doc/changelog.Debian.gz"
mkdir -p "$root/DEBIAN"
# dh_shlibdeps: the packages of the libraries the binary links.
mkdir -p "$work/debian"
printf 'Source: pipit\n\nPackage: pipit\nArchitecture: any\n' >"$work/debian/control"
shlibs="$(cd "$work" && dpkg-shlibdeps -O "$root/usr/bin/pipit" 2>/dev/null | sed -n 's/^shlibs:Depends=//p')"
[ -n "$shlibs" ] || fail "dpkg-shlibdeps found no libraries for usr/bin/pipit"
size="$(du -sk "$root/usr" | cut -f1)"
cat >"$root/DEBIAN/control" <<EOF
Package: pipit
Version: $version-1
Section: education
Priority: optional
Architecture: $(dpkg --print-architecture)
Maintainer: Pipit developers <pipit@localhost>
Installed-Size: $size
Depends: fonts-sil-andika, fonts-comfortaa, $shlibs
Description: speaking learning app for preschool children
 Big picture buttons lead to short activities, and every screen speaks:
 spoken picture cards for thirty topics, the alphabet, numbers and
 tracing letters and numbers with a finger.
EOF
(cd "$root" && find usr -type f -exec md5sum {} + >DEBIAN/md5sums)
dpkg-deb --root-owner-group -Zxz --build "$root" "$work/pipit.deb" >/dev/null
report="$(lintian --tag-display-limit 0 --display-info \
  --suppress-tags bogus-mail-host,bogus-mail-host-in-debian-changelog,initial-upload-closes-no-bugs \
  "$work/pipit.deb" 2>&1 | grep -v '^running with root privileges' || true)"
echo "check-package: lintian on the throwaway .deb:"
if [ -n "$report" ]; then sed 's/^/  /' <<<"$report"; else echo "  (nothing)"; fi
if grep -q '^E: ' <<<"$report"; then fail "lintian reports errors"; fi
echo "check-package: the install tree passes"
