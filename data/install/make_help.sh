#!/usr/bin/env bash
# Compiles the help pages of data/install/help into the help file Oxv_Version_3.chm of data/install,
# which the installation receives. Needs chmcmd (Debian package fp-utils).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cd "$here/help"
chmcmd Oxv_Version_3.hhp >/dev/null
mv Oxv_Version_3.chm "$here/Oxv_Version_3.chm"
