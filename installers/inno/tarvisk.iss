; The suite's setup and uninstaller. Build it with "ISCC tarvisk.iss" in a folder that holds this
; script, tvsweep.iss and tvsweep.exe; add the suite's own files to [Files].
[Setup]
AppId=Tarvisk
AppName=Tarvisk
AppVersion=1.0
; The suite lives in the 32-bit Program Files folder (a 32-bit setup's {autopf}).
DefaultDirName={autopf}\Tarvisk\Runtime
ArchitecturesAllowed=x64compatible
PrivilegesRequired=admin
OutputDir=.
OutputBaseFilename=tarvisk-setup

#include "tvsweep.iss"

[Files]
; The suite's files here, the server's in {app}\bin.
