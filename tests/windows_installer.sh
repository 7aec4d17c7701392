#!/bin/sh
# The Windows installer end to end under wine: made by CPack's NSIS generator,
# installed silently into Program Files (every file the build packs, nothing
# else, and the uninstaller's registry entry), the calculator run as its
# Start-menu shortcut runs it (a console in the user's Documents folder), then
# removed silently, leaving nothing of it behind, in the files or the registry.
#
#   windows_installer.sh BUILD_DIR WINE_PREFIX FILES WINE_COMMAND...
# FILES: the names the installed folder must hold, separated by spaces.
set -eu
build=$1
prefix=$2
expected_files=$3
shift 3
fail() {
  echo "windows_installer: $*" >&2
  exit 1
}

packages="$(mktemp -d)"
trap 'rm -rf "$packages"' EXIT
cpack -G NSIS --config "$build/CPackConfig.cmake" -B "$packages" >"$packages/cpack.log" 2>&1 ||
  fail "cpack failed: $(cat "$packages/cpack.log")"
installer="$(ls "$packages"/ortavin-*-win64.exe)"

folder="$prefix/drive_c/Program Files/ortavin"
menu="$prefix/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
"$@" "$installer" /S || fail "the silent install failed"
installed="$(ls "$folder" | sort | tr '\n' ' ')"
wanted="$(printf '%s\n' $expected_files Uninstall.exe | sort | tr '\n' ' ')"
[ "$installed" = "$wanted" ] || fail "Program Files\\ortavin holds $installed; wanted $wanted"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\ortavin'
entry="$("$@" reg query "$uninstall_key" 2>/dev/null | tr -d '\r')" || fail "no uninstall entry in the registry"
for value in DisplayName UninstallString; do
  echo "$entry" | grep -q "$value" || fail "the uninstall entry lacks $value: $entry"
done
page_link=""
case " $expected_files " in *" ortavin.html "*) page_link="ortavin in your browser" ;; esac
for link in "ortavin calculator" "ortavin scan" "ortavin prompt" "ortavin guide" Uninstall ${page_link:+"$page_link"}; do
  ls "$menu"/ortavin*/"$link.lnk" >/dev/null 2>&1 || fail "the Start menu lacks $link"
done

# What the calculator's shortcut runs (its arguments to cmd, a UTF-16 string
# of the link after its length), with values in place of the menu and cmd /c
# for /k.
arguments="$(strings -el "$menu"/ortavin*/"ortavin calculator.lnk" | sed -n 's|^.\{0,1\}\(/k .*\)$|\1|p')"
[ -n "$arguments" ] || fail "the calculator's shortcut runs no console"
# wine links the user's Documents to the home folder: the prefix gets a folder of its own there.
documents="$(ls -d "$prefix"/drive_c/users/*/Documents | grep -v /Public/ | head -n 1)"
if [ -L "$documents" ]; then
  rm "$documents"
  mkdir "$documents"
fi
rm -f "$documents/output.txt"
# As a batch file, which cmd reads as it stands (a command line that wine
# makes from words would escape its quotes).
printf '@%s 6 0.8 0.9 2 3\r\n' "${arguments#/k }" >"$prefix/drive_c/ortavin-shortcut.cmd"
"$@" cmd /c 'C:\ortavin-shortcut.cmd' >"$packages/console.txt" </dev/null ||
  fail "the installed calculator failed: $arguments: $(cat "$packages/console.txt")"
rm -f "$prefix/drive_c/ortavin-shortcut.cmd"
grep -q "For heterozygote: 2.34000 PCR replicates" "$documents/output.txt" ||
  fail "no output.txt in the user's Documents folder"
rm -f "$documents/output.txt"

"$@" "$folder/Uninstall.exe" /S || fail "the silent uninstall failed"
# The uninstaller runs on from a copy of itself: it is given a while to end.
for second in 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20; do
  [ -e "$folder" ] || ls "$menu"/ortavin* >/dev/null 2>&1 || break
  sleep 1
done
[ ! -e "$folder" ] || fail "Program Files\\ortavin is still there: $(ls "$folder")"
! ls "$menu"/ortavin* >/dev/null 2>&1 || fail "the Start menu still has ortavin"
! "$@" reg query "$uninstall_key" >/dev/null 2>&1 || fail "the uninstall entry is still in the registry"
echo "installed, run from Documents and removed: $(basename "$installer")"
