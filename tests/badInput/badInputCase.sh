#!/bin/bash
# One row of the bad-input table: makes one bad input in a fresh scratch
# folder, runs one program on it and checks what the program did.
#
#   badInputCase.sh FOLDER KIND NAME STATUS PATTERN -- COMMAND...
#
# KIND is the input made under the file name NAME: directory, missing,
# readError (a link to /proc/self/mem, whose read fails with EIO), fifo,
# devZero (a link to /dev/zero), truncated (a file cut short) and nul (a
# source holding a NUL), both with the bytes $CUT_BYTES gives as printf
# takes them. In
# COMMAND and in the environment variable named by $INPUT_VARIABLE, @INPUT@
# stands for NAME; with $GOOD_SOURCE set, a small valid source of that name
# is made beside it. The program must end within 15 seconds by its own exit
# (no signal, no core file) with exit status STATUS ("nonzero" for any but
# 0), print a line matching the extended regular expression PATTERN, and
# leave no file behind in the folder.
set -u
folder=$1 kind=$2 name=$3 status=$4 pattern=$5
shift 5
[ "$1" = "--" ] && shift

rm -rf "$folder"
mkdir -p "$folder"
cd "$folder" || exit 1
case $kind in
  directory) mkdir "$name" ;;
  missing) ;;
  readError) ln -s /proc/self/mem "$name" ;;
  fifo) mkfifo "$name" ;;
  devZero) ln -s /dev/zero "$name" ;;
  truncated | nul) printf "$CUT_BYTES" >"$name" ;;
  *) echo "unknown kind $kind"; exit 1 ;;
esac
# A valid source beside the input, for rows whose input is not the source.
if [ -n "${GOOD_SOURCE:-}" ]; then printf 'class x\nend class x\n\nimplement x\nend implement x\n' >"$GOOD_SOURCE"; fi
before=$(ls -A | sort)

command=()
for word in "$@"; do command+=("${word//@INPUT@/$name}"); done
if [ -n "${INPUT_VARIABLE:-}" ]; then export "$INPUT_VARIABLE=$PWD/$name"; fi
output=$(timeout -s KILL 15 "${command[@]}" 2>&1 </dev/null)
code=$?
printf '%s\n' "$output"
failed=0
if [ $code -ge 128 ]; then echo "FAILED: ended by signal $((code - 128))"; failed=1; fi
if [ "$status" = nonzero ] && [ $code -eq 0 ]; then echo "FAILED: exit status 0"; failed=1; fi
if [ "$status" != nonzero ] && [ $code -ne "$status" ]; then echo "FAILED: exit status $code, not $status"; failed=1; fi
if ! grep -Eq -- "$pattern" <<<"$output"; then echo "FAILED: no line matches '$pattern'"; failed=1; fi
after=$(ls -A | sort)
if [ "$before" != "$after" ]; then
  echo "FAILED: files left behind: $(comm -13 <(echo "$before") <(echo "$after") | tr '\n' ' ')"
  failed=1
fi
exit $failed
