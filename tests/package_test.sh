#!/usr/bin/env bash
# Builds the Debian package from the build tree into a scratch folder and reads it back: fields, files, dependencies.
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
for needed in libqt6widgets6 libqt6gui6 libqt6core6 libcanberra0 libcanberra-pulse sound-theme-freedesktop \
              fonts-ipafont-gothic fonts-ipafont-mincho fonts-kouzan-mouhitsu fonts-rocknroll; do
  grep -qx "$needed" <<<"$depends" || fail "Depends lacks $needed: $(field Depends)"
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
for file in /usr/bin/porumea /usr/share/applications/porumea.desktop \
            /usr/share/icons/hicolor/scalable/apps/porumea.svg /usr/share/metainfo/porumea.metainfo.xml \
            /usr/share/doc/porumea/copyright; do
  grep -qx "$file" "$scratch/files.txt" || fail "the package lacks $file"
done
grep -v '^/usr/' "$scratch/files.txt" && fail "files outside /usr"

# The linked libraries, as dpkg-shlibdeps finds them in the packaged binary, must all be declared.
dpkg-deb -x "$deb" "$scratch/root"
file "$scratch/root/usr/bin/porumea" | grep -q ', stripped' || fail "the packaged binary is not stripped"
mkdir -p "$scratch/shlibs/debian"
touch "$scratch/shlibs/debian/control"
linked=$(cd "$scratch/shlibs" && dpkg-shlibdeps -O "$scratch/root/usr/bin/porumea" 2>/dev/null \
  | sed 's/^shlibs:Depends=//' | tr ',' '\n' | sed 's/(.*)//; s/[[:space:]]//g' | grep -v '^$')
[ -n "$linked" ] || fail "dpkg-shlibdeps found nothing"
for name in $linked; do
  grep -qx "$name" <<<"$depends" || fail "the binary links $name, which Depends does not declare"
done
echo "$(basename "$deb"): $(wc -l <"$scratch/files.txt") entries; Depends: $(field Depends)"
