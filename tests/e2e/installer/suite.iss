; A real installer client built with Inno Setup: it installs tvsweep.exe, stopping the control
; center first from PrepareToInstall with the program extracted to the temporary folder, and its
; uninstaller stops the control center and cleans up. Compiled with
;   ISCC.exe /DProgramFolder=<folder of tvsweep.exe> /O<output folder> suite.iss
; [Setup] with its first two lines, and every line from [Files] on, are the README's snippets.
[Setup]
ArchitecturesAllowed=x64compatible
PrivilegesRequired=admin
AppName=Tarvisk sample suite
AppVersion=1.0
DefaultDirName={autopf}\Tarvisk\Runtime
SourceDir={#ProgramFolder}
OutputBaseFilename=suite-inno-setup

[Files]
Source: "tvsweep.exe"; DestDir: "{app}"

[UninstallRun]
Filename: "{app}\tvsweep.exe"; Parameters: "/t"; Flags: runhidden; RunOnceId: "StopControlCenter"
Filename: "{app}\tvsweep.exe"; Parameters: "/u"; Flags: runhidden; RunOnceId: "CleanUp"

[Code]
function PrepareToInstall(var NeedsRestart: Boolean): String;
var
  Code: Integer;
begin
  ExtractTemporaryFile('tvsweep.exe');
  if Exec(ExpandConstant('{tmp}\tvsweep.exe'), '/t', '', SW_HIDE, ewWaitUntilTerminated, Code) then
    Log(Format('tvsweep.exe /t: exit code %d', [Code]))
  else
    Log(Format('tvsweep.exe /t did not start: %s', [SysErrorMessage(Code)]));
  Result := '';
end;
