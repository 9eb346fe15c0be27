#!/usr/bin/env bash
# The Qt tests and every script played through the real widgets (pelmora-host --gui), once more on a real X server
# with Qt's xcb platform, as a desktop runs them: real window activation and focus, the real clipboard, the real
# input-method path. The build's ctest plays them on the offscreen platform. scripts/test.sh runs this under
# xvfb-run; by hand: xvfb-run -a scripts/x-server-tests.sh build/test (or on a desktop, without xvfb-run).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: scripts/x-server-tests.sh BUILD_DIR}
[ -n "${DISPLAY:-}" ] || { echo "x-server-tests.sh: no X display (run it under xvfb-run)" >&2; exit 2; }
export QT_QPA_PLATFORM=xcb
# The screen-fit test saves its screenshots where it runs unless told otherwise: keep them in the build.
export PELMORA_SCREENSHOT_DIR="$build/tests/qt/screenshots-x11"

"$build/tests/qt/pelmora_qt_test" --gtest_brief=1
"$build/tests/qt/pelmora_qt_keys_test" -silent
"$build/tests/demo/demo_dialogs_test" -silent

failed=()
scripts=(tests/scripts/*.script apps/pelmora-host/demo.script)
for script in "${scripts[@]}"; do
  name=$(basename "$script" .script)
  if ! cmake -DHOST="$build/apps/pelmora-host/pelmora-host" -DHOST_OPTIONS=--gui -DSCRIPT="$script" \
       -DEXPECTED="tests/scripts/$name.expected" -DACTUAL="$build/tests/scripts/$name.x11.actual" \
       -P tests/scripts/run_script.cmake; then
    failed+=("$name")
  fi
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "On the X server, these scripts played otherwise than expected: ${failed[*]}" >&2
  exit 1
fi
echo "On the X server: the Qt tests passed and ${#scripts[@]} scripts played as expected."
