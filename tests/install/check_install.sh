#!/usr/bin/env bash
# Installs the build into a scratch root and packs it as a .deb, then checks that
# both hold the program, its desktop entry, metainfo, icon and manual page, and no
# polkit action of its own; that the desktop's validators and man find nothing to say
# about them; that lintian finds no error in the .deb and no warning that
# packaging/README.md does not explain; and that cpack refuses to pack without
# dpkg-shlibdeps rather than drop the library dependencies.
set -euo pipefail
build=$1
source=$2
# A careful administrator's umask: what is installed must still be readable by everyone.
umask 077
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

man_page=usr/share/man/man1/daywheel.1.gz
metainfo=usr/share/metainfo/io.github.daywheel.daywheel.metainfo.xml
files=(usr/bin/daywheel
       usr/share/applications/daywheel.desktop
       "$metainfo"
       usr/share/icons/hicolor/scalable/apps/daywheel.svg
       "$man_page")
fail=0
expect_files() {
    for f in "${files[@]}" "${@:3}"; do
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

# Folders 0755, the program 0755 and every other file 0644, whatever the umask.
expect_modes() {
    local wrong
    wrong=$(cd "$1" && find . -mindepth 1 \( \( -type d ! -perm 0755 \) -o \( -path ./bin/daywheel ! -perm 0755 \) \
                -o \( -type f ! -path ./bin/daywheel ! -perm 0644 \) \) -printf '%m %p\n')
    [[ -z "$wrong" ]] || { echo "$2 installs with other modes than 0755 and 0644:"; echo "$wrong"; fail=1; }
}

# The README's install step: stripped, as a user installs it.
DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr --strip >/dev/null
expect_files "$scratch/install" "cmake --install"
expect_modes "$scratch/install/usr" "cmake --install"
clean desktop-file-validate "$scratch/install/usr/share/applications/daywheel.desktop"
clean appstreamcli validate --no-net --pedantic "$scratch/install/$metainfo"
grep -qx 'Icon=daywheel' "$scratch/install/usr/share/applications/daywheel.desktop" \
    || { echo "the desktop entry names another icon"; fail=1; }
[[ "$(file -b "$scratch/install/usr/bin/daywheel")" == *", stripped"* ]] \
    || { echo "cmake --install --strip left the binary unstripped"; fail=1; }

# The manual page as man shows it: no formatting warnings, and a NAME line for apropos.
page="$scratch/install/$man_page"
clean sh -c 'LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$1" >/dev/null' sh "$page"
whatis=$(lexgrog "$page" 2>&1) || true
[[ "$whatis" == *': "daywheel - '* ]] || { echo "lexgrog finds no NAME line: $whatis"; fail=1; }

# No polkit action or rule of its own: the site's rules for timedated's actions decide.
if [[ -e "$scratch/install/usr/share/polkit-1" ]]; then
    echo "the install holds polkit files:"; find "$scratch/install/usr/share/polkit-1"; fail=1
fi

out=$(cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/pack" 2>&1) \
    || { echo "cpack failed:"; echo "$out"; exit 1; }
deb=$(ls "$scratch"/pack/daywheel_*.deb)
dpkg -x "$deb" "$scratch/unpacked"
expect_files "$scratch/unpacked" "the .deb" usr/share/doc/daywheel/copyright usr/share/doc/daywheel/changelog.gz
# The package's own record of each file's mode, as dpkg installs it.
wrong=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--)$/ && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/daywheel")')
[[ -z "$wrong" ]] || { echo "the .deb holds other modes than 0755 and 0644:"; echo "$wrong"; fail=1; }
[[ ! -e "$scratch/unpacked/usr/share/polkit-1" ]] || { echo "the .deb holds polkit files"; fail=1; }
depends=$(dpkg-deb -f "$deb" Depends)
# libwayland-client0: the program calls it on Wayland, linked; dpkg-shlibdeps names it.
for needed in libqt6widgets6 libqt6dbus6 libwayland-client0 qt6-qpa-plugins libqt6svg6 "qt6-base-abi (="; do
    [[ "$depends" == *"$needed"* ]] || { echo "the .deb does not depend on $needed: $depends"; fail=1; }
done

# One version everywhere: the package, its changelog, the newest AppStream release, the manual page.
version=$(dpkg-deb -f "$deb" Version)
changelog_version=$(zcat "$scratch/unpacked/usr/share/doc/daywheel/changelog.gz" | sed -n '1s/^daywheel (\([^)]*\)).*/\1/p')
release_version=$(xmllint --nonet --xpath 'string(//releases/release[1]/@version)' "$scratch/unpacked/$metainfo")
man_version=$(zcat "$scratch/unpacked/$man_page" | sed -n 's/^\.TH .*"Daywheel \([^"]*\)".*/\1/p')
for named in "changelog:$changelog_version" "metainfo release:$release_version" "manual page:$man_version"; do
    [[ "${named#*:}" == "$version" ]] || { echo "the ${named%%:*} names version '${named#*:}', the package $version"; fail=1; }
done

# lintian: no error at all; a warning only when the notes give its reason.
notes="$source/packaging/README.md"
explained=$(sed -n '/^## Lintian warnings/,/^## /s/^- `\([a-z0-9.+-]*\)`.*/\1/p' "$notes")
if ! report=$(lintian --fail-on none --no-tag-display-limit "$deb" 2>&1); then
    echo "lintian could not check the .deb:"; echo "$report"; fail=1
fi
report=$(grep -v '^running with root privileges is not recommended!$' <<<"$report" || true)
while read -r level package tag rest; do
    case $level in
        E:) echo "lintian error: $package $tag $rest"; fail=1 ;;
        W:) grep -qxF "$tag" <<<"$explained" \
                || { echo "lintian warning not in $notes: $package $tag $rest"; fail=1 ; } ;;
    esac
done <<<"$report"
for tag in $explained; do
    grep -q "^W: daywheel: $tag\b" <<<"$report" \
        || { echo "$notes explains the warning $tag, which lintian no longer gives"; fail=1; }
done

# Without dpkg-shlibdeps cpack must stop, not make a .deb without library dependencies.
# A machine without dpkg-dev is played by a PATH without it and by turning off
# find_program's search of the system's own folders.
mkdir "$scratch/bin"
for tool in file strip; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
if out=$(cd "$scratch" && PATH="$scratch/bin" "$(command -v cpack)" -G DEB --config "$build/CPackConfig.cmake" \
             -D CMAKE_FIND_USE_CMAKE_SYSTEM_PATH=FALSE -B "$scratch/pack-without-shlibdeps" 2>&1); then
    echo "cpack made a .deb without dpkg-shlibdeps:"; echo "$out"; fail=1
elif [[ "$out" != *"install dpkg-dev"* ]]; then
    echo "cpack failed without dpkg-shlibdeps, but not saying why:"; echo "$out"; fail=1
fi
exit $fail
