; tvsweep.exe in an Inno Setup script: #include "tvsweep.iss" (from any folder, say
; "vendor\tvsweep\tvsweep.iss": the include takes tvsweep.exe from its own folder) in a 32-bit
; setup that installs the suite into {app}. It installs the helper, stops the control center
; before the first file is copied, and on an uninstall stops it again, cleans up and deletes the
; server's log before the files go; it removes the server's folder and {app} when they are empty.
; It handles the PrepareToInstall event beside any handler of the script's own.
;
; Settings, each a #define before the #include:
;   TvsweepServerFolder  the server's folder, where its log lies (default "{app}\bin")
;   TvsweepServerLog     the log's name in that folder (default "TvServer.log"); it may not hold a
;                        double quote nor a comma (a comma ends a /d: name); write a { as {{
; Every run's exit code is in the setup's and the uninstaller's log (/LOG=FILE): PrepareToInstall's
; "tvsweep.exe /t: exit code N", and [UninstallRun]'s "Process exit code: N" after each "Running
; Exec parameters: ..." line.

#ifndef TvsweepServerFolder
  #define TvsweepServerFolder "{app}\bin"
#endif
#ifndef TvsweepServerLog
  #define TvsweepServerLog "TvServer.log"
#endif
; The folder of this file (ISPP's __PATHFILENAME__ names the file being read, SourcePath only the
; main script's folder; ExtractFilePath gives it without a backslash).
#define TvsweepHelperFolder AddBackslash(ExtractFilePath(__PATHFILENAME__))

[Files]
; An installed helper is replaced only by a newer one: every release has a higher version.
Source: "{#TvsweepHelperFolder}tvsweep.exe"; DestDir: "{app}"

[UninstallRun]
; Each waits for the program and logs its exit code (/LOG=); none aborts on it.
Filename: "{app}\tvsweep.exe"; Parameters: "/t"; Flags: runhidden; RunOnceId: "TvsweepStop"
Filename: "{app}\tvsweep.exe"; Parameters: "/u"; Flags: runhidden; RunOnceId: "TvsweepCleanUp"
; The server's log, named from its own folder: a comma of the install folder would end a /d: name.
Filename: "{app}\tvsweep.exe"; Parameters: "/d:""{#TvsweepServerLog}"""; WorkingDir: "{#TvsweepServerFolder}"; Flags: runhidden; RunOnceId: "TvsweepDeleteServerLog"

[UninstallDelete]
; Also when PrepareToInstall put it there, could not remove it again, and [Files] then found it the
; same and skipped it.
Type: files; Name: "{app}\tvsweep.exe"
Type: dirifempty; Name: "{#TvsweepServerFolder}"
; Inno Setup removes only the folders it made itself: PrepareToInstall's, when it could not remove
; them again, are not.
Type: dirifempty; Name: "{app}"

[Code]
// The stop, before any file is copied, run from the install folder (also when a deployment agent
// runs the setup as SYSTEM, whose copies in the users' sessions need a file the users can read):
// an installed helper (an upgrade) is started where it is; on a first install, the new one is put
// there first, and afterwards it and the folders made for it are removed again, so that [Files]
// makes them itself and the uninstall removes them as its own.
<event('PrepareToInstall')>
function TvsweepPrepareToInstall(var NeedsRestart: Boolean): String;
var
  Helper, Folder: String;
  Made: TStringList;
  Code, I: Integer;
  Placed: Boolean;
begin
  Helper := ExpandConstant('{app}\tvsweep.exe');
  Made := TStringList.Create;
  Placed := False;
  try
    if not FileExists(Helper) then begin
      ExtractTemporaryFile('tvsweep.exe');
      // The folders that are not there yet, the deepest first.
      Folder := RemoveBackslashUnlessRoot(ExpandConstant('{app}'));
      while not DirExists(Folder) do begin
        Made.Add(Folder);
        if ExtractFileDir(Folder) = Folder then Break;
        Folder := ExtractFileDir(Folder);
      end;
      Placed := ForceDirectories(ExpandConstant('{app}')) and
                CopyFile(ExpandConstant('{tmp}\tvsweep.exe'), Helper, True);
      if not Placed then
        Helper := ExpandConstant('{tmp}\tvsweep.exe');
    end;
    if Exec(Helper, '/t', '', SW_HIDE, ewWaitUntilTerminated, Code) then
      Log(Format('tvsweep.exe /t: exit code %d', [Code]))
    else
      Log(Format('tvsweep.exe /t did not start: %s', [SysErrorMessage(Code)]));
    if Placed and DeleteFile(Helper) then
      for I := 0 to Made.Count - 1 do
        RemoveDir(Made[I]);
  finally
    Made.Free;
  end;
  Result := '';
end;
