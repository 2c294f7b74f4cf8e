#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026 The Brushbox and Twinturn developers
# Builds the Debian packages (the programs, and the sample themes' data) and checks them the way a
# distribution and a school administrator take them: built without the tests, lintian with no
# error and no warning, AppStream and menu checks, dpkg -i, hardening-check on both programs, both
# installed programs started from /usr/bin under Xvfb on the sample themes and on a class theme in
# /etc/xdg/brushbox-twinturn, then dpkg --purge, after which only the administrator's own files
# and the users' paintings may be left. Last, the packages go into a fresh minimal Debian system
# without their recommendations, where both programs must show, reach the sound server and print.
# Needs root and Debian's package archive; CI runs it.
set -eu
cd "$(dirname "$0")/.."
[ "$(id -u)" -eq 0 ] || { echo "package-check: run as root" >&2; exit 2; }

build=${BUILD_DIR:-build-package}
start=$(date +%s)
debs=$(BUILD_DIR=$build ./scripts/setup.sh package | tail -n 1)
echo "== packages, built in $(( $(date +%s) - start )) s: $debs"
for deb in $debs; do
    dpkg-deb -c "$deb" | awk '{print $6}' | grep -v -e '/gfx/.' -e '/snd/.' -e '/pictures/.' -e '/games/.' -e '/icons/.*png' -e '/doc/.*/images/.'
done
# Only what is installed, and the generator of the sample themes, is built.
tests=$(find "$build" -name '*_tests' -type f -o -name '*_bench' -type f -o -name savestress -type f -o -name picturecorpus -type f)
[ -z "$tests" ] || { echo "package-check: the package build built $tests" >&2; exit 1; }
echo "== lintian"
# shellcheck disable=SC2086 # one word for each package
lintian --fail-on error,warning --display-info $debs
# shellcheck disable=SC2086
dpkg -i $debs
echo "== hardening"
# The programs are built with control flow protection, but a program carries its mark only when
# the C library's start files carry it too, which Debian 12's do not (its own programs fail that
# item alike): the item is asked for where the start files have the mark.
cfi=--nocfprotection
readelf -n "$(gcc -print-file-name=Scrt1.o)" 2>/dev/null | grep -q 'x86 feature: IBT, SHSTK' && cfi=""
hardening-check $cfi /usr/bin/brushbox /usr/bin/twinturn
appstreamcli validate --no-net /usr/share/metainfo/io.github.brushboxtwinturn.*.metainfo.xml
desktop-file-validate /usr/share/applications/brushbox.desktop /usr/share/applications/twinturn.desktop

work=$(mktemp -d)
display=:$((150 + $$ % 50))
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
queue=package-check-$$
trap 'kill $xvfb ${pid:-} 2>/dev/null || true; lpadmin -x "$queue" 2>/dev/null || true; rm -rf --one-file-system "$work"; rm -f /etc/xdg/brushbox-twinturn/zypaint.ini /etc/xdg/brushbox-twinturn/memory.ini; rmdir /etc/xdg/brushbox-twinturn 2>/dev/null || true' EXIT
sleep 1
sound_server=${PULSE_SERVER:-}
export DISPLAY="$display" PULSE_SERVER=unix:/nonexistent
unset WINDIR XDG_CONFIG_HOME XDG_CONFIG_DIRS

# Starts an installed program as a user with home $1, waits for its window, ends it with Esc.
start() {
    home=$1 program=$2 title=$3
    HOME="$home" "/usr/bin/$program" >"$home/$program.out" 2>&1 &
    pid=$!
    if ! timeout 20 xdotool search --sync --onlyvisible --name "^$title\$" >/dev/null; then
        echo "package-check: $program showed no window" >&2
        cat "$home/$program.out" >&2
        exit 1
    fi
    sleep 1
    if grep -q "^$program: " "$home/$program.out"; then
        echo "package-check: $program showed a message:" >&2
        cat "$home/$program.out" >&2
        exit 1
    fi
    xdotool key --clearmodifiers Escape
    sleep 1
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}

echo "== the sample themes"
pupil=$work/pupil
mkdir -p "$pupil"
start "$pupil" brushbox Brushbox
test -d "$pupil/.config/brushbox-twinturn/Paintings/Red folder"
start "$pupil" twinturn Twinturn
grep -q "the sample theme installed with the program" "$pupil/.config/brushbox-twinturn/memory.log"

echo "== a class theme in /etc/xdg/brushbox-twinturn"
sed 's/%windows%Paintings/%windows%ClassPaintings/' /usr/share/brushbox-twinturn/zypaint.ini >/etc/xdg/brushbox-twinturn/zypaint.ini
cp /usr/share/brushbox-twinturn/games/four/memory.ini /etc/xdg/brushbox-twinturn/memory.ini
other=$work/other
mkdir -p "$other"
start "$other" brushbox Brushbox
test -d "$other/.config/brushbox-twinturn/ClassPaintings/Red folder"
start "$other" twinturn Twinturn
grep -q "/etc/xdg/brushbox-twinturn/memory.ini (the class theme for every user of this computer)" \
    "$other/.config/brushbox-twinturn/memory.log"
cp /usr/share/brushbox-twinturn/pictures/Animals/cat.bmp "$other/.config/brushbox-twinturn/ClassPaintings/Red folder/0.bmp"
sum=$(md5sum <"$other/.config/brushbox-twinturn/ClassPaintings/Red folder/0.bmp")

echo "== removed"
dpkg --purge brushbox-twinturn brushbox-twinturn-data
for gone in /usr/bin/brushbox /usr/bin/twinturn /usr/share/brushbox-twinturn /usr/share/doc/brushbox-twinturn \
    /usr/share/doc/brushbox-twinturn-data \
    /usr/share/applications/brushbox.desktop /usr/share/man/man1/twinturn.1.gz /etc/xdg/brushbox-twinturn/README; do
    if [ -e "$gone" ]; then echo "package-check: $gone is left" >&2; exit 1; fi
done
left=$(ls /etc/xdg/brushbox-twinturn | tr '\n' ' ')
[ "$left" = "memory.ini zypaint.ini " ] || { echo "package-check: /etc/xdg/brushbox-twinturn holds: $left" >&2; exit 1; }
[ "$(md5sum <"$other/.config/brushbox-twinturn/ClassPaintings/Red folder/0.bmp")" = "$sum" ]
echo "package-check: installed, started on the sample and the class themes, removed; the administrator's files and the paintings are left"

echo "== a fresh Debian system, with only what the packages depend on"
# The build machine has every library of the build; a school's computer has only what the
# packages pull in. Printing loads libcups when it is first used, which no dependency scan sees.
fresh=$work/fresh
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
mirror=$(sed -n -e 's/^URIs: *\([^ ]*\).*/\1/p' -e 's/^deb \(\[[^]]*\] \)\{0,1\}\([^ ]*\) .*/\2/p' \
    /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | grep -v security | head -n 1)
start=$(date +%s)
debootstrap --variant=minbase "$codename" "$fresh" "${mirror:-http://deb.debian.org/debian}" >"$work/debootstrap.log" 2>&1 ||
    { tail -n 20 "$work/debootstrap.log" >&2; echo "package-check: debootstrap failed" >&2; exit 1; }
# shellcheck disable=SC2086 # one word for each package
cp $debs "$fresh/tmp/"
chroot "$fresh" sh -c 'apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends /tmp/*.deb' \
    >"$work/fresh-install.log" 2>&1 || { tail -n 20 "$work/fresh-install.log" >&2; exit 1; }
echo "== installed in $(( $(date +%s) - start )) s"
# Themes name Windows faces; only their metric-compatible stand-ins keep a theme's texts in their boxes.
arial=$(chroot "$fresh" fc-match -f '%{family}' Arial)
[ "$arial" = "Liberation Sans" ] || { echo "package-check: Arial is shown as $arial on a fresh system" >&2; exit 1; }

touch "$fresh/tmp/pulse.sock"
mkdir -p "$fresh/home/pupil"
# Runs an installed program inside the fresh system; the mounts live as long as the program.
fresh_start() {
    program=$1 title=$2
    unshare -m sh -c 'mount --make-rprivate / && mount --bind /proc "$0/proc" &&
        { [ -z "$1" ] || mount --bind "$1" "$0/tmp/pulse.sock"; } && shift && exec chroot "$0" "$@"' \
        "$fresh" "${sound_server#unix:}" env HOME=/home/pupil DISPLAY="$DISPLAY" PULSE_SERVER=unix:/tmp/pulse.sock \
        CUPS_SERVER="${CUPS_SERVER:-localhost}" PRINTER="$queue" "/usr/bin/$program" >"$fresh/home/pupil/$program.out" 2>&1 &
    pid=$!
    win=$(timeout 20 xdotool search --sync --onlyvisible --name "^$title\$") ||
        { echo "package-check: $program showed no window on a fresh system" >&2; cat "$fresh/home/pupil/$program.out" >&2; exit 1; }
    win=$(echo "$win" | head -n 1)
}
fresh_end() {
    if grep -q "^$1: " "$fresh/home/pupil/$1.out"; then
        echo "package-check: $1 showed a message on a fresh system:" >&2
        cat "$fresh/home/pupil/$1.out" >&2
        exit 1
    fi
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    pid=""
}
# Waits up to ten seconds for a command to succeed.
within() {
    for _ in $(seq 50); do "$@" >/dev/null 2>&1 && return 0; sleep 0.2; done
    return 1
}
sound_client() { PULSE_SERVER=$sound_server pactl list clients short | grep -q "[[:space:]]$1\$"; }

if [ -n "$sound_server" ] && PULSE_SERVER=$sound_server pactl info >/dev/null 2>&1; then
    sound=1
elif [ "${BB_REQUIRE_DEVICES:-0}" = 1 ]; then
    echo "package-check: no sound server at '$sound_server'" >&2
    exit 1
else
    sound=""
    sound_server=""
    echo "== no sound server: the fresh system's sound is not checked"
fi
lpadmin -p "$queue" -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2>/dev/null ||
    { echo "package-check: no cups-pdf queue could be made" >&2; exit 1; }

fresh_start brushbox Brushbox
[ -z "$sound" ] || within sound_client brushbox || { echo "package-check: brushbox did not reach the sound server" >&2; exit 1; }
# The sample theme's print button, in the window's own coordinates.
xdotool mousemove --window "$win" 163 259 click 1
within sh -c "lpstat -W completed -o '$queue' | grep -q ." ||
    { echo "package-check: brushbox printed nothing on a fresh system" >&2; cat "$fresh/home/pupil/brushbox.out" >&2; exit 1; }
fresh_end brushbox
fresh_start twinturn Twinturn
[ -z "$sound" ] || within sound_client twinturn || { echo "package-check: twinturn did not reach the sound server" >&2; exit 1; }
fresh_end twinturn
echo "package-check: on a fresh system both programs show, reach the sound server and print"
