; tvsweep.exe in an NSIS installer: !include "tvsweep.nsh" in a script that puts tvsweep.exe into
; $INSTDIR, then call, in a section:
;   ${TvsweepStop}                       stop the control center (/t)
;   ${TvsweepCleanUp}                    clean up the suite's entries and libraries (/u)
;   ${TvsweepDeleteFromFolder} DIR NAME  delete DIR\NAME (/d:NAME, started with DIR as $OUTDIR,
;                                        which it leaves so: DIR may hold a comma, NAME may not)
; Each one starts "$INSTDIR\tvsweep.exe" hidden, waits for it and never aborts on its exit code. It
; writes the code (or "error" when the program could not be started) to the details list and adds
; it as a line to a log file that a silent run (/S) keeps: by default $INSTDIR\tvsweep.log in the
; installer and $TEMP\tvsweep-uninstall.log in the uninstaller, which removes the install folder.
; Define TVSWEEP_LOG before the include to choose another file. $0 and $1 keep their values.

!ifndef TVSWEEP_NSH
!define TVSWEEP_NSH

!macro TvsweepRun ARGUMENTS
  Push $0
  Push $1
  ClearErrors
  ExecWait '"$INSTDIR\tvsweep.exe" ${ARGUMENTS}' $0
  IfErrors 0 +2
    StrCpy $0 "error"
  DetailPrint "tvsweep.exe ${ARGUMENTS}: $0"
  ClearErrors
  !ifdef TVSWEEP_LOG
    FileOpen $1 "${TVSWEEP_LOG}" a
  !else ifdef __UNINSTALL__
    FileOpen $1 "$TEMP\tvsweep-uninstall.log" a
  !else
    FileOpen $1 "$INSTDIR\tvsweep.log" a
  !endif
  IfErrors +4
    FileSeek $1 0 END
    FileWrite $1 "tvsweep.exe ${ARGUMENTS}: $0$\r$\n"
    FileClose $1
  Pop $1
  Pop $0
!macroend

!macro TvsweepStop
  !insertmacro TvsweepRun "/t"
!macroend
!define TvsweepStop "!insertmacro TvsweepStop"

!macro TvsweepCleanUp
  !insertmacro TvsweepRun "/u"
!macroend
!define TvsweepCleanUp "!insertmacro TvsweepCleanUp"

!macro TvsweepDeleteFromFolder FOLDER NAME
  SetOutPath "${FOLDER}"
  !insertmacro TvsweepRun "/d:${NAME}"
!macroend
!define TvsweepDeleteFromFolder "!insertmacro TvsweepDeleteFromFolder"

!endif
