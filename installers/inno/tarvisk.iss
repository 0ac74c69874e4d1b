; The suite's setup and uninstaller. Build it with "ISCC tarvisk.iss", with tvsweep.iss and
; tvsweep.exe beside this script or in a folder of their own that TvsweepDir names, relative to the
; script ("ISCC /DTvsweepDir=vendor\tvsweep tarvisk.iss"); add the suite's own files to [Files].
#ifndef TvsweepDir
  #define TvsweepDir "."
#endif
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

; The server's folder and its log's name, as the include's defaults say; #define them here to change
; them: #define TvsweepServerFolder "{app}\bin", #define TvsweepServerLog "TvServer.log".
#include AddBackslash(TvsweepDir) + "tvsweep.iss"

[Files]
; The suite's files here, the server's in {app}\bin.
