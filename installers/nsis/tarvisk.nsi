; The suite's installer and uninstaller. Build it with "makensis tarvisk.nsi", with tvsweep.nsh and
; tvsweep.exe beside this script or in a folder of their own that TVSWEEP_DIR names, relative to
; the script ("makensis -DTVSWEEP_DIR=vendor\tvsweep tarvisk.nsi"); add the suite's own files where
; the comments say.
Unicode true
!include x64.nsh
!ifndef TVSWEEP_DIR
  !define TVSWEEP_DIR "."
!endif
!include "${TVSWEEP_DIR}\tvsweep.nsh"
; The server's log in $INSTDIR\bin, which the uninstall deletes.
!ifndef SERVER_LOG
  !define SERVER_LOG "TvServer.log"
!endif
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
  ; The helper first and alone, then the stop from the install folder (also when a deployment
  ; agent runs the setup as SYSTEM), before any of the suite's files is replaced.
  ${TvsweepInstallHelper}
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
  ${TvsweepDeleteFromFolder} "$INSTDIR\bin" "${SERVER_LOG}"
  SetOutPath "$TEMP" ; a folder that is the current one cannot be removed
  Delete "$INSTDIR\tvsweep.exe"
  Delete "$INSTDIR\tvsweep.log"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\bin"
  RMDir "$INSTDIR"
SectionEnd
