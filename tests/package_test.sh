#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and reads it back: fields, files, dependencies,
# Debian policy as lintian knows it, and the metadata a software centre reads from the installed tree.
set -euo pipefail

build=$1
scratch=$(mktemp -d "${TMPDIR:-/tmp}/porumea-package.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# cpack's own staging and output go to the scratch folder, so `make package` or another run is not disturbed.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 \
  || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
debs=("$scratch"/out/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -I "$deb" >"$scratch/info.txt" || fail "dpkg-deb cannot read the package"

field() { dpkg-deb -f "$deb" "$1"; }
version=$(sed -n 's/^project(porumea VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../CMakeLists.txt")
[ -n "$version" ] || fail "no project version in CMakeLists.txt"
[ "$(field Package)" = porumea ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', the project is $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ "$(basename "$deb")" = "porumea_${version}_$(dpkg --print-architecture).deb" ] || fail "file name $(basename "$deb")"

# Depends as package names, without version constraints.
depends=$(field Depends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
# libqt6svg6 holds the plugins that draw the window's SVG icon: loaded at run time, so no linker or
# dpkg-shlibdeps ever asks for it.
# The faces' packages are those data/font-packages names.
font_packages=$(dirname "$0")/../data/font-packages
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 libcanberra0 libcanberra-pulse sound-theme-freedesktop \
              $(awk '$2 == "depends" { print $1 }' "$font_packages"); do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
done
recommends=$(field Recommends | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$' | sort -u)
for wanted in $(awk '$2 == "recommends" { print $1 }' "$font_packages"); do
  grep -qx "$wanted" <<<"$recommends" || fail "Recommends lacks $wanted: $(field Recommends)"
done
# This machine runs the game, so every dependency must be installed here at a version that satisfies it: a
# misspelt name or a constraint no Debian 12 package meets would make the .deb uninstallable.
while read -r name op wanted; do
  [ -n "$name" ] || continue
  installed=$(dpkg-query -W -f='${Version}' "$name" 2>/dev/null) || fail "Depends names $name, which is not installed"
  if [ -n "$op" ]; then
    dpkg --compare-versions "$installed" "$op" "$wanted" || fail "$name $installed does not satisfy $op $wanted"
  fi
done < <(field Depends | tr ',' '\n' | sed 's/[()]//g')

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$scratch/files.txt"
for file in /usr/games/porumea /usr/share/applications/porumea.desktop \
            /usr/share/icons/hicolor/scalable/apps/porumea.svg /usr/share/metainfo/example.velquin.porumea.metainfo.xml \
            /usr/share/porumea/screenshots/startup.png \
            /usr/share/man/man6/porumea.6.gz /usr/share/man/ja/man6/porumea.6.gz \
            /usr/share/doc/porumea/copyright /usr/share/doc/porumea/changelog.gz; do
  grep -qx "$file" "$scratch/files.txt" || fail "the package lacks $file"
done
grep -v '^/usr/' "$scratch/files.txt" && fail "files outside /usr"
# A game's program lives in /usr/games only; the ordinary install's bin/ must not come along.
grep '^/usr/bin/' "$scratch/files.txt" && fail "programs in /usr/bin"

# Debian policy as lintian checks it, pedantic tags included: no error and no warning may stand.
lintian --pedantic --fail-on error,warning "$deb" >"$scratch/lintian.txt" 2>"$scratch/lintian.err" \
  || { cat "$scratch/lintian.txt" "$scratch/lintian.err" >&2; fail "lintian reports errors or warnings"; }
grep -E '^[EW]: ' "$scratch/lintian.txt" && fail "lintian reports errors or warnings"
cat "$scratch/lintian.txt"

dpkg-deb -x "$deb" "$scratch/root"
# lintian does not compare the two, so a new version without its changelog entry is caught here.
changelog_top=$(zcat "$scratch/root/usr/share/doc/porumea/changelog.gz" | head -n 1)
[[ $changelog_top == "porumea ($version) "* ]] || fail "the changelog's latest entry is '$changelog_top', not $version"
# The menu entry starts the game by name, as Debian's login PATH (which holds /usr/games) finds it.
exec_command=$(sed -n 's/^Exec=//p' "$scratch/root/usr/share/applications/porumea.desktop")
login_path=$(sed -n 's/^ENV_PATH[[:space:]]*PATH=//p' /etc/login.defs)
[ -n "$login_path" ] || login_path=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games
packaged_path=$(tr ':' '\n' <<<"$login_path" | sed "s|^|$scratch/root|" | paste -sd:)
resolved=$(PATH=$packaged_path command -v "$exec_command") || fail "Exec '$exec_command' is not on the login PATH"
[ "$resolved" = "$scratch/root/usr/games/porumea" ] || fail "Exec resolves to $resolved"
# The metainfo, the desktop entry and the icon as a software centre reads them from the installed tree, with the
# validator's network checks on: an address that cannot answer fails here.
appstreamcli validate-tree "$scratch/root" >"$scratch/appstream.txt" 2>&1 \
  || { cat "$scratch/appstream.txt" >&2; fail "appstreamcli rejects the installed tree"; }

# The linked libraries, as dpkg-shlibdeps finds them in the packaged binary, must all be declared.
file "$scratch/root/usr/games/porumea" | grep -q ', stripped' || fail "the packaged binary is not stripped"
# Full RELRO: lintian only notes a missing bind-now, so it is checked here.
readelf -d "$scratch/root/usr/games/porumea" | grep -q 'FLAGS.*BIND_NOW' || fail "the packaged binary is not bound now"
readelf -lW "$scratch/root/usr/games/porumea" | grep -q GNU_RELRO || fail "the packaged binary has no RELRO segment"
mkdir -p "$scratch/shlibs/debian"
touch "$scratch/shlibs/debian/control"
linked=$(cd "$scratch/shlibs" && dpkg-shlibdeps -O "$scratch/root/usr/games/porumea" 2>/dev/null \
  | sed 's/^shlibs:Depends=//' | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$')
[ -n "$linked" ] || fail "dpkg-shlibdeps found nothing"
for name in $linked; do
  grep -qx "$name" <<<"$depends" || fail "the binary links $name, which Depends does not declare"
done
echo "$(basename "$deb"): $(wc -l <"$scratch/files.txt") entries; Depends: $(field Depends)"
