#!/usr/bin/env bash
# Installs what is missing, builds, and opens the bundled sample city.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh
scripts/build.sh >/dev/null
if [ -x build/bin/townmap ]; then
    exec build/bin/townmap
fi
# Until the viewer exists, show what the map holds.
exec build/bin/tarvelin-inspect build/bin/Tarvelin
