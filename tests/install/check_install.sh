#!/usr/bin/env bash
# Installs the build into a scratch root and packs it as a .deb, then checks that
# both hold the program, its desktop entry, metainfo and icon, and that the
# desktop's own validators find nothing to say about them.
set -euo pipefail
build=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

files=(usr/bin/daywheel
       usr/share/applications/daywheel.desktop
       usr/share/metainfo/io.github.daywheel.daywheel.metainfo.xml
       usr/share/icons/hicolor/scalable/apps/daywheel.svg)
fail=0
expect_files() {
    for f in "${files[@]}"; do
        [[ -s "$1/$f" ]] || { echo "missing from $2: $f"; fail=1; }
    done
}
# A validator passes only when it exits 0 and prints nothing, warnings included.
clean() {
    local out
    if ! out=$("$@" 2>&1) || [[ -n "$out" && "$out" != *"Validation was successful"* ]] \
       || [[ "$out" == *"pedantic:"* || "$out" == *"info:"* ]]; then
        echo "$* reported:"; echo "$out"; fail=1
    fi
}

DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr >/dev/null
expect_files "$scratch/install" "cmake --install"
clean desktop-file-validate "$scratch/install/usr/share/applications/daywheel.desktop"
clean appstreamcli validate --no-net --pedantic "$scratch/install/usr/share/metainfo/io.github.daywheel.daywheel.metainfo.xml"
grep -qx 'Icon=daywheel' "$scratch/install/usr/share/applications/daywheel.desktop" \
    || { echo "the desktop entry names another icon"; fail=1; }

(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pack" >/dev/null)
deb=$(ls "$scratch"/pack/daywheel_*.deb)
dpkg -x "$deb" "$scratch/unpacked"
expect_files "$scratch/unpacked" "the .deb"
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6dbus6 qt6-qpa-plugins; do
    [[ "$depends" == *"$needed"* ]] || { echo "the .deb does not depend on $needed: $depends"; fail=1; }
done
exit $fail
