#!/usr/bin/env bash
# Installs the build into a scratch root, and builds the Debian source and binary packages as
# Debian does (dpkg-buildpackage, from the source package of the tree, in a scratch folder), then
# checks that both hold the program, its desktop entry, metainfo, icon and manual page, and no
# polkit action of its own; that the desktop's validators and man find nothing to say about them;
# that the package's dependencies can be met here and name the run-time plugins and Qt's private
# ABI; that the binary is hardened; and that lintian finds no error in the upload and no warning
# that packaging/README.md does not explain.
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

# Folders 0755, the program 0755 and every other file 0644, whatever the umask.
expect_modes() {
    local wrong
    wrong=$(cd "$1" && find . -mindepth 1 \( \( -type d ! -perm 0755 \) -o \( -path ./bin/daywheel ! -perm 0755 \) \
                -o \( -type f ! -path ./bin/daywheel ! -perm 0644 \) \) -printf '%m %p\n')
    [[ -z "$wrong" ]] || { echo "$2 installs with other modes than 0755 and 0644:"; echo "$wrong"; fail=1; }
}

# Without the package: cmake --install, stripped, as on a system that is not Debian's.
DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr --strip >/dev/null
expect_files "$scratch/install" "cmake --install"
expect_modes "$scratch/install/usr" "cmake --install"
[[ "$(file -b "$scratch/install/usr/bin/daywheel")" == *", stripped"* ]] \
    || { echo "cmake --install --strip left the binary unstripped"; fail=1; }

# The package, built as a Debian maintainer builds it: the source package of the tree (which
# leaves out its build folders), unpacked afresh, then dpkg-buildpackage there, which writes
# the packages beside it. The tests it would run are the ones this ctest run runs already.
mkdir "$scratch/source" "$scratch/build"
version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
if ! out=$(cd "$scratch/source" && dpkg-source -b "$source" 2>&1 \
           && dpkg-source -x "daywheel_$version.dsc" "$scratch/build/daywheel-$version" 2>&1); then
    echo "the source package could not be made and unpacked:"; echo "$out"; exit 1
fi
if ! out=$(cd "$scratch/build/daywheel-$version" \
           && DEB_BUILD_OPTIONS="nocheck parallel=$(nproc)" dpkg-buildpackage -us -uc 2>&1); then
    echo "dpkg-buildpackage failed:"; tail -n 60 <<<"$out"; exit 1
fi
deb="$scratch/build/daywheel_${version}_$(dpkg --print-architecture).deb"
changes="$scratch/build/daywheel_${version}_$(dpkg --print-architecture).changes"
unpacked="$scratch/unpacked"
dpkg -x "$deb" "$unpacked"
expect_files "$unpacked" "the .deb" usr/share/doc/daywheel/copyright usr/share/doc/daywheel/changelog.gz
# The package's own record of each file's mode, as dpkg installs it.
wrong=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rw-r--r--)$/ && !($1 == "-rwxr-xr-x" && $6 == "./usr/bin/daywheel")')
[[ -z "$wrong" ]] || { echo "the .deb holds other modes than 0755 and 0644:"; echo "$wrong"; fail=1; }
[[ ! -e "$unpacked/usr/share/polkit-1" ]] || { echo "the .deb holds polkit files"; fail=1; }

# What a desktop reads, as its validators and AppStream's read it: the package's own autopkgtest.
"$source/debian/tests/desktop-files" "$unpacked" || fail=1
grep -qx 'Icon=daywheel' "$unpacked/usr/share/applications/daywheel.desktop" \
    || { echo "the desktop entry names another icon"; fail=1; }
# The manual page as man shows it: no formatting warnings, and a NAME line for apropos.
page="$unpacked/$man_page"
if ! out=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) || [[ -n "$out" ]]; then
    echo "man reported:"; echo "$out"; fail=1
fi
whatis=$(lexgrog "$page" 2>&1) || true
[[ "$whatis" == *': "daywheel - '* ]] || { echo "lexgrog finds no NAME line: $whatis"; fail=1; }

# The dependencies: those of the libraries, Qt's private ABI pinned once, by dpkg-shlibdeps
# (packaging/README.md says which symbol), and the plugins Qt loads at run time.
depends=$(dpkg-deb -f "$deb" Depends)
# libwayland-client0: the program calls it on Wayland, linked; dpkg-shlibdeps names it.
for needed in libqt6widgets6 libqt6dbus6 libwayland-client0 qt6-qpa-plugins; do
    [[ "$depends" == *"$needed"* ]] || { echo "the .deb does not depend on $needed: $depends"; fail=1; }
done
pins=$(grep -oE 'qt6-base(-private)?-abi \(= [^)]*\)' <<<"$depends" || true)
[[ $(grep -c . <<<"$pins") -eq 1 ]] \
    || { echo "the .deb pins Qt's private ABI other than once: $depends"; fail=1; }
# The SVG icon engine: this release's package that holds it must meet the dependency, and
# no other package installed here may (libqt6svg6 lost the engine to qt6-svg-plugins).
engine=$(dpkg-query -S '/usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so' | sed -n '1s/[:,].*//p')
svg_group=$(tr ',' '\n' <<<"$depends" | grep -E 'qt6-svg-plugins|libqt6svg6' || true)
met_by=()
IFS='|' read -ra alternatives <<<"$svg_group"
for alternative in "${alternatives[@]}"; do
    read -r name relation wanted <<<"${alternative//[()]/}"
    have=$(dpkg-query -W -f '${db:Status-Status} ${Version}' "$name" 2>/dev/null || true)
    [[ "$have" == "installed "* ]] || continue
    if [[ -z "$relation" ]] || dpkg --compare-versions "${have#installed }" "$relation" "$wanted"; then
        met_by+=("$name")
    fi
done
[[ "${met_by[*]}" == "$engine" ]] \
    || { echo "the .deb's SVG icon engine dependency ($svg_group) is met by '${met_by[*]}', the engine is in $engine"; fail=1; }
# apt could install it here: every dependency is known to this release and can be met.
if ! out=$(apt-get install --simulate -q "$deb" 2>&1); then
    echo "apt could not install the .deb here:"; echo "$out"; fail=1
fi

# Hardened as debian/rules asks (hardening=+all). Left out: the control-flow marker, which no
# Debian binary for amd64 carries as the C library's start files lack it, and ARM's branch
# protection.
unchecked=(--nocfprotection)
if [[ "$(hardening-check --help 2>&1 || true)" == *--nobranchprotection* ]]; then  # --help exits 1
    unchecked+=(--nobranchprotection)
fi
if ! out=$(hardening-check "${unchecked[@]}" "$unpacked/usr/bin/daywheel" 2>&1); then
    echo "hardening-check reported:"; echo "$out"; fail=1
fi

# One version everywhere: the package (its changelog), the program, the newest AppStream
# release and the manual page.
program_version=$("$unpacked/usr/bin/daywheel" --version | sed -n 's/^daywheel //p')
release_version=$(xmllint --nonet --xpath 'string(//releases/release[1]/@version)' "$unpacked/$metainfo")
man_version=$(zcat "$unpacked/$man_page" | sed -n 's/^\.TH .*"Daywheel \([^"]*\)".*/\1/p')
for named in "program:$program_version" "metainfo release:$release_version" "manual page:$man_version"; do
    [[ "${named#*:}" == "$version" ]] || { echo "the ${named%%:*} names version '${named#*:}', the package $version"; fail=1; }
done

# lintian on the upload (source, package, debug symbols): no error at all; a warning only
# when the notes give its reason.
notes="$source/packaging/README.md"
explained=$(sed -n '/^## Lintian warnings/,/^## /s/^- `\([a-z0-9.+-]*\)`.*/\1/p' "$notes")
# lintian leaves its ELF caches (mldbm-elf-*) in TMPDIR: a folder that goes with the scratch one.
mkdir "$scratch/lintian-tmp"
if ! report=$(TMPDIR="$scratch/lintian-tmp" lintian --fail-on none --tag-display-limit 0 "$changes" 2>&1); then
    echo "lintian could not check the upload:"; echo "$report"; fail=1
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
    grep -q "^W: daywheel[a-z-]*\( source\)\?: $tag\b" <<<"$report" \
        || { echo "$notes explains the warning $tag, which lintian no longer gives"; fail=1; }
done
exit $fail
