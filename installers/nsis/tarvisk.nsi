; The suite's installer and uninstaller. Build it with "makensis tarvisk.nsi" in a folder that
; holds this script, tvsweep.nsh and tvsweep.exe; add the suite's own files where the comments say.
Unicode true
!include x64.nsh
!include tvsweep.nsh
Name "Tarvisk"
OutFile "tarvisk-setup.exe"
; The suite lives in the 32-bit Program Files folder; /D= on the setup's command line chooses another.
InstallDir "$PROGRAMFILES32\Tarvisk\Runtime"
RequestExecutionLevel admin

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_ICONSTOP "Tarvisk needs 64-bit Windows." /SD IDOK
    Abort
  ${EndIf}
FunctionEnd

Section "Install"
  SetOutPath "$INSTDIR"
  ; The helper first and alone, then the stop from the install folder (also when a deployment
  ; agent runs the setup as SYSTEM), before any of the suite's files is replaced.
  File "tvsweep.exe"
  ${TvsweepStop}
  ; The suite's files here (File ...).
  WriteUninstaller "$INSTDIR\uninstall.exe"
SectionEnd

Section "Uninstall"
  ${TvsweepStop}
  ; The suite's files go here (Delete ...).
  ${TvsweepCleanUp}
  ; The server's log, named from its own folder: a comma of the install folder ("C:\Suite, Inc")
  ; would end a /d: name.
  ${TvsweepDeleteFromFolder} "$INSTDIR\bin" "TvServer.log"
  SetOutPath "$TEMP" ; a folder that is the current one cannot be removed
  Delete "$INSTDIR\tvsweep.exe"
  Delete "$INSTDIR\tvsweep.log"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\bin"
  RMDir "$INSTDIR"
SectionEnd
