#!/bin/sh
# Runs the cleaner's driver in a Wine prefix of the cleaner's own: Delete
# removes registry keys, so it never runs in the project's prefix or a user's.
#   run_keytrawl_test.sh <prefix> <driver.exe> <64-bit plug-in> <session folder> <project prefix> <screenshots>
set -eu
prefix=$1 driver=$2 plugin=$3 session=$4 project_prefix=$5 shots=$6
mark="$prefix/.keytrawl-test-prefix"

refuse() { echo "run_keytrawl_test: $*; refusing" >&2; exit 1; }
here=$(realpath -m "$prefix")
[ "$here" != "$(realpath -m "$project_prefix")" ] || refuse "$prefix is the project's prefix"
[ "$here" != "$(realpath -m "$HOME/.wine")" ] || refuse "$prefix is the user's own prefix"
[ ! -e "$prefix" ] || [ -f "$mark" ] || refuse "$prefix was not made by this test"
[ -f "$plugin" ] || { echo "run_keytrawl_test: $plugin is missing (build the win64 tree first)" >&2; exit 1; }

WINEPREFIX=$here
WINEDEBUG=-all
WINEDLLOVERRIDES="mscoree,mshtml="
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES
unset DISPLAY
if [ -s "$session/display" ]; then
  DISPLAY=":$(cat "$session/display")"
  export DISPLAY
fi
trap 'wineserver -k 2>/dev/null || true' EXIT INT TERM

if [ ! -f "$prefix/.ready" ]; then
  rm -rf "$prefix"
  mkdir -p "$prefix"
  touch "$mark"
  wineboot -i >"$prefix/boot.log" 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d x11,null /f >/dev/null 2>&1 </dev/null
  wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1 </dev/null
  wineserver -w
  touch "$prefix/.ready"
fi

# Wine's services start with the first process and keep its output open:
# let them hold a file, not ctest's pipe.
wineserver -p
/usr/lib/wine/wine cmd /c exit >"$prefix/services.log" 2>&1 </dev/null || true
/usr/lib/wine/wine reg add 'HKCU\Software\KeytrawlTest' /v Marker /d "$here" /f >/dev/null 2>&1 </dev/null
/usr/lib/wine/wine64 regsvr32 /s "Z:$(echo "$plugin" | sed 's|/|\\|g')" </dev/null

mkdir -p "$shots"
status=0
/usr/lib/wine/wine "$driver" </dev/null || status=$?
for bmp in "$shots"/keytrawl-*.bmp; do
  [ -f "$bmp" ] && convert "$bmp" "${bmp%.bmp}.png" && rm -f "$bmp"
done
exit $status
