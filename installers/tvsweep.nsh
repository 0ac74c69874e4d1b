; tvsweep.exe in an NSIS installer. !include this file (from any folder: included as
; "vendor\tvsweep\tvsweep.nsh", it finds the helper beside it) and call, in a section:
;   ${TvsweepInstallHelper}              put tvsweep.exe into $INSTDIR (and $OUTDIR there)
;   ${TvsweepStop}                       stop the control center (/t)
;   ${TvsweepCleanUp}                    clean up the suite's entries and libraries (/u)
;   ${TvsweepDeleteFromFolder} DIR NAME  delete DIR\NAME (/d:"NAME", started with DIR as $OUTDIR,
;                                        which it leaves so)
; The delete macro quotes NAME itself: give it bare ("Harbor Server.log"), blanks included. NAME may
; not hold a double quote (no command line can carry one inside a quoted name) nor a comma (it
; ends a /d: name); DIR may hold a comma. Write a literal $ as $$, as everywhere in NSIS.
;
; Each one starts "$INSTDIR\tvsweep.exe" hidden, waits for it and never aborts on its exit code. It
; writes "tvsweep.exe ARGUMENTS: CODE" (CODE "error" when the program could not be started) to the
; details list and as a line to a log file, which a silent run (/S, no details list) needs. The
; log holds one run: the first line a run writes replaces what an earlier run left. Its place:
;   installer    TVSWEEP_LOG, by default $INSTDIR\tvsweep.log (the uninstaller deletes it)
;   uninstaller  TVSWEEP_UNINSTALL_LOG, by default $TEMP\tvsweep-uninstall.log (the uninstall
;                removes the install folder; run as SYSTEM, $TEMP is C:\Windows\Temp)
; !define either before the !include to choose another file, or as "" to write none.
; $0, $1 and $2 keep their values.

!ifndef TVSWEEP_NSH
!define TVSWEEP_NSH

; The helper beside this file, wherever the script that includes it lies.
!define TVSWEEP_HELPER "${__FILEDIR__}\tvsweep.exe"

!ifndef TVSWEEP_LOG
  !define TVSWEEP_LOG "$INSTDIR\tvsweep.log"
!endif
!ifndef TVSWEEP_UNINSTALL_LOG
  !define TVSWEEP_UNINSTALL_LOG "$TEMP\tvsweep-uninstall.log"
!endif

; Empty until this run has written its first line to its log.
Var TvsweepLogStarted

!macro TvsweepRun ARGUMENTS
  Push $0
  Push $1
  ClearErrors
  ExecWait '"$INSTDIR\tvsweep.exe" ${ARGUMENTS}' $0
  IfErrors 0 +2
    StrCpy $0 "error"
  DetailPrint 'tvsweep.exe ${ARGUMENTS}: $0'
  !ifdef __UNINSTALL__
    !define /redef TVSWEEP_RUN_LOG "${TVSWEEP_UNINSTALL_LOG}"
  !else
    !define /redef TVSWEEP_RUN_LOG "${TVSWEEP_LOG}"
  !endif
  !if "${TVSWEEP_RUN_LOG}" != ""
    ClearErrors
    StrCmp $TvsweepLogStarted "" 0 +3
      FileOpen $1 "${TVSWEEP_RUN_LOG}" w
      Goto +2
      FileOpen $1 "${TVSWEEP_RUN_LOG}" a
    IfErrors +5
      StrCpy $TvsweepLogStarted "yes"
      FileSeek $1 0 END
      FileWrite $1 'tvsweep.exe ${ARGUMENTS}: $0$\r$\n'
      FileClose $1
  !endif
  !undef TVSWEEP_RUN_LOG
  Pop $1
  Pop $0
!macroend

!macro TvsweepInstallHelper
  SetOutPath "$INSTDIR"
  File "${TVSWEEP_HELPER}"
!macroend
!define TvsweepInstallHelper "!insertmacro TvsweepInstallHelper"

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
  Push $2
  StrCpy $2 "${NAME}"
  !insertmacro TvsweepRun '/d:"$2"'
  Pop $2
!macroend
!define TvsweepDeleteFromFolder "!insertmacro TvsweepDeleteFromFolder"

!endif
