#!/bin/sh
# sh tvsweep-wixl.sh -DTvsweepHelperGuid=GUID [-DNAME=VALUE]... PACKAGE.msi SOURCE.wxs...
# Builds a 64-bit package with wixl (msitools) from the package's own sources and tvsweep.wxs, then
# adds with msibuild what wixl leaves out. It runs from any folder: PACKAGE and the SOURCEs are
# named from the folder it is started in, absolutely or relatively; tvsweep.wxs, tvsweep.exe and
# tvsweep-version.wxi are the ones beside this script, whose folder is also wixl's include folder
# (so a source's <?include tvsweep-version.wxi ?> finds the file there). Each -DNAME=VALUE (or
# -D NAME=VALUE) goes to wixl.
#
# wixl 0.101 takes only folders and components from a fragment, so the search for the installed
# helper, the program in the Binary table, the four custom actions and their places in the
# sequence are added here as the WiX toolset writes them for tvsweep.wxs (a test holds the two
# against each other); the search looks for the GUID that the package's helper component holds.
# wixl ignores MajorUpgrade's Schedule, so RemoveExistingProducts is moved after InstallFinalize.
# It also leaves the File table's version empty, and Windows Installer never replaces an installed
# versioned file by one whose row has none: the helper's row gets the version of
# tvsweep-version.wxi (and the language of its version block), as the WiX toolset reads them from
# the program.
set -eu
usage="usage: sh tvsweep-wixl.sh -DTvsweepHelperGuid=GUID [-DNAME=VALUE]... PACKAGE.msi SOURCE.wxs..."
here=$(cd "$(dirname "$0")" && pwd)
absolute() {
  case $1 in
  /*) printf '%s\n' "$1" ;;
  *) printf '%s/%s\n' "$PWD" "$1" ;;
  esac
}
# The arguments again, the package taken out and every source made absolute.
package=
started=
define=
for argument do
  [ -n "$started" ] || { set --; started=yes; }
  if [ -n "$define" ]; then
    set -- "$@" -D "$argument"
    define=
    continue
  fi
  case $argument in
  -D) define=yes ;;
  -D?*) set -- "$@" -D "${argument#-D}" ;;
  -*) echo "$usage" >&2; exit 2 ;;
  *)
    if [ -z "$package" ]; then
      package=$(absolute "$argument")
    else
      set -- "$@" "$(absolute "$argument")"
    fi
    ;;
  esac
done
[ -n "$package" ] && [ -z "$define" ] && [ $# -ge 1 ] || { echo "$usage" >&2; exit 2; }
version=$(sed -n 's/.*define TvsweepVersion = "\([^"]*\)".*/\1/p' "$here/tvsweep-version.wxi")
[ -n "$version" ] || { echo "tvsweep-wixl.sh: no TvsweepVersion in $here/tvsweep-version.wxi" >&2; exit 1; }
wixl -a x64 -D Wixl=yes -I "$here" -o "$package" "$@" "$here/tvsweep.wxs"
# The GUID the package gave the helper's component, in braces.
guid=$(msiinfo export "$package" Component | awk -F '\t' '$1 == "TvsweepHelper" { print $2 }' | tr -d '\r')
case $guid in
'{'????????-????-????-????-????????????'}') ;;
*) echo "tvsweep-wixl.sh: the package holds no component TvsweepHelper with a GUID" >&2; exit 1 ;;
esac
# The Binary table's row with its stream, imported from a table file.
tables=$(mktemp -d)
trap 'rm -rf "$tables"' EXIT
mkdir "$tables/Binary"
cp "$here/tvsweep.exe" "$tables/Binary/tvsweepBinary.ibd"
printf 'Name\tData\ns72\tv0\nBinary\tName\ntvsweepBinary\ttvsweepBinary.ibd\n' >"$tables/Binary.idt"
(cd "$tables" && msibuild "$package" -i Binary.idt)
# Custom action types: 114 an EXE whose path a property holds (50) + ignore the exit code (64);
# 66 an EXE from the Binary table (2) + 64; 3154 an EXE the package installs (18) + 64 +
# deferred (1024) + not impersonated (2048); 3170 an EXE with a working folder (34) + 64 + 1024 +
# 2048. The two stops are immediate.
msibuild "$package" \
  -q "CREATE TABLE CompLocator (Signature_ CHAR(72) NOT NULL, ComponentId CHAR(38) NOT NULL, Type SHORT PRIMARY KEY Signature_)" \
  -q "INSERT INTO CompLocator (Signature_, ComponentId, Type) VALUES ('InstalledHelper', '$guid', 1)" \
  -q "INSERT INTO Signature (Signature, FileName) VALUES ('InstalledHelper', 'tvsweep.exe')" \
  -q "INSERT INTO AppSearch (Property, Signature_) VALUES ('INSTALLEDHELPER', 'InstalledHelper')" \
  -q "INSERT INTO InstallExecuteSequence (Action, Sequence) VALUES ('AppSearch', 50)" \
  -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('StopWithInstalledHelper', 114, 'INSTALLEDHELPER', '/t')" \
  -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('StopControlCenter', 66, 'tvsweepBinary', '/t')" \
  -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('CleanUpSuite', 3154, 'tvsweep.exe', '/u')" \
  -q "INSERT INTO CustomAction (Action, Type, Source, Target) VALUES ('DeleteServerLog', 3170, 'BinFolder', '\"[#tvsweep.exe]\" /d:TvServer.log')" \
  -q "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('StopWithInstalledHelper', 'INSTALLEDHELPER', 1398)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('StopControlCenter', 'NOT INSTALLEDHELPER', 1399)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('CleanUpSuite', 'REMOVE=\"ALL\" AND NOT UPGRADINGPRODUCTCODE', 3497)" \
  -q "INSERT INTO InstallExecuteSequence (Action, Condition, Sequence) VALUES ('DeleteServerLog', 'REMOVE=\"ALL\" AND NOT UPGRADINGPRODUCTCODE', 3498)" \
  -q "UPDATE InstallExecuteSequence SET Sequence = 6610 WHERE Action = 'RemoveExistingProducts'" \
  -q "UPDATE File SET Version = '$version', Language = '1033' WHERE File = 'tvsweep.exe'"
