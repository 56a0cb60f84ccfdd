#!/usr/bin/env bash
# zarvel-host built without windows: --batch runs the calls, Timer answers 0 and Events ERR (no
# event loop); showing, running into or registering the control says that this build has no
# window and exits with status 2.
set -uo pipefail
host=$1
failed=0

expected=$'0\nOK\n0\nERR Events needs an event loop, and this host has none'
out=$(printf '%s\n' 'GetSpriteTotal' 'Set Fps 25' 'Timer' 'Events 2' | "$host" --batch -)
if [[ $? -ne 0 || $out != "$expected" ]]; then
  printf 'zarvel-host --batch - printed:\n%s\nexpected:\n%s\n' "$out" "$expected"
  failed=1
fi

for args in "" "--run calls.txt" "--register" "--unregister"; do
  # shellcheck disable=SC2086  # the arguments are split on purpose
  err=$("$host" $args 2>&1 >/dev/null)
  status=$?
  if [[ $status -ne 2 || $err != *"this build has no window"* ]]; then
    printf 'zarvel-host %s: status %d, said: %s\n' "$args" "$status" "$err"
    failed=1
  fi
done
exit $failed
