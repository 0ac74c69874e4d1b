; A real installer client: the install stops the control center with tvsweep.exe extracted to
; $PLUGINSDIR before it copies any file, then lays a sample installation of the suite into the
; folders the registry names; its uninstaller calls tvsweep.exe as a suite uninstaller does: stop
; the control center, clean up (keeping the output), delete one file that may still be in use.
; Built as the README advises (a 32-bit installer asking for administrator rights), and the
; sections "Install" and "Uninstall" are the README's snippets; the hidden sections after them do
; what only the test needs. The exit codes and output seen go to the log file named by /DLOG.
; Built with makensis -NOCD from the folder of tvsweep.exe.
Unicode true
Name "Tarvisk sample suite"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES\Tarvisk\Runtime"
RequestExecutionLevel admin
SilentInstall silent
SilentUnInstall silent

Var menu
Var pf86

!macro Touch path
  FileOpen $9 "${path}" w
  FileWrite $9 "sample"
  FileClose $9
!macroend

Function .onInit
  SetRegView 64
  ReadRegStr $menu HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" "Common Programs"
  ReadRegStr $pf86 HKLM "Software\Microsoft\Windows\CurrentVersion" "ProgramFilesDir (x86)"
  StrCpy $INSTDIR "$pf86\Tarvisk\Runtime"
FunctionEnd

Function un.onInit
  SetRegView 64
  ReadRegStr $menu HKLM "SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Shell Folders" "Common Programs"
  ReadRegStr $pf86 HKLM "Software\Microsoft\Windows\CurrentVersion" "ProgramFilesDir (x86)"
FunctionEnd

Section "Install"
  InitPluginsDir
  File "/oname=$PLUGINSDIR\tvsweep.exe" "tvsweep.exe"
  ClearErrors
  ExecWait '"$PLUGINSDIR\tvsweep.exe" /t' $0
  IfErrors 0 +2
    StrCpy $0 "error" ; it could not be started
  SetOutPath "$INSTDIR"
  File "tvsweep.exe"
SectionEnd

Section "-Sample installation"
  ; For the test: what the stop returned, before any other file is laid, and what ExecWait does
  ; with a program that cannot be started.
  StrCpy $7 "unchanged"
  ClearErrors
  ExecWait '"$INSTDIR\missing.exe" /t' $7
  IfErrors 0 +2
    StrCpy $7 "$7, error flag set"
  FileOpen $8 "${LOG}" w
  FileWrite $8 "install t=$0$\r$\nnot started=$7$\r$\n"
  FileClose $8
  CreateDirectory "$INSTDIR\bin"
  !insertmacro Touch "$INSTDIR\bin\VeskaroTvTrigger32.dll"
  !insertmacro Touch "$INSTDIR\bin\TvServer.log"

  CreateDirectory "$menu\Tarvisk\Documentation\High Level Programming API"
  CreateDirectory "$menu\Tarvisk\Tools"
  CreateDirectory "$menu\Morvelle\Help"
  !insertmacro Touch "$menu\Tarvisk\Tarvisk Runtime Server (start as application).lnk"
  !insertmacro Touch "$menu\Tarvisk\Tarvisk Runtime Server (start as service).lnk"
  !insertmacro Touch "$menu\Tarvisk\Terminate Tarvisk Runtime Server.lnk"
  !insertmacro Touch "$menu\Tarvisk\Tarvisk Web Administration.lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\TV-Talk API Online Help.lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\Tarvisk API Online Help.lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\Tarvisk Java API Online Help.lnk"
  !insertmacro Touch "$menu\Tarvisk\Tools\TvConfigDisk.lnk"
  !insertmacro Touch "$menu\Morvelle\Help\Morvelle Online Help (English).lnk"
  !insertmacro Touch "$menu\Morvelle\Help\Morvelle Online Hilfe (Deutsch).lnk"
  !insertmacro Touch "$menu\Morvelle\Help\QOLM Online Help (English).lnk"
  !insertmacro Touch "$menu\Morvelle\Help\QOLM Help (English).lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\Tarvisk API Help.lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\QOLM Help (English).lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\High Level Programming API\High Level Programming API (C++).lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\High Level Programming API\High Level Programming API (Delphi).lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\High Level Programming API\High Level Programming API (Java).lnk"
  !insertmacro Touch "$menu\Tarvisk\Documentation\High Level Programming API\High Level Programming API (VB).lnk"

  CreateDirectory "$pf86\VESKARO\Morvelle\Devkit\Samples\NumConvertDm\res"
  CreateDirectory "$pf86\VESKARO\Morvelle\Devkit\Samples\Dunmarsh\C++\NumConvertDm\res"
  CreateDirectory "$pf86\VESKARO\System"
  !insertmacro Touch "$pf86\VESKARO\System\VeskaroShellExt.dll"

  WriteUninstaller "$INSTDIR\uninstall.exe"
SectionEnd

Section "Uninstall"
  ClearErrors
  ExecWait '"$INSTDIR\tvsweep.exe" /t' $0
  IfErrors 0 +2
    StrCpy $0 "error" ; it could not be started
  nsExec::ExecToStack '"$INSTDIR\tvsweep.exe" /u'
  Pop $1 ; the exit code, or "error" when it could not be started
  Pop $2 ; its output: empty, or the one line of a failure
  ClearErrors
  ExecWait '"$INSTDIR\tvsweep.exe" /d:"$INSTDIR\bin\TvServer.log"' $3
  IfErrors 0 +2
    StrCpy $3 "error" ; it could not be started
SectionEnd

Section "-un.Test log"
  ; For the test: a missing file and a wrong option, then what was seen.
  ExecWait '"$INSTDIR\tvsweep.exe" /d:"$INSTDIR\bin\missing.dll"' $4
  nsExec::ExecToStack '"$INSTDIR\tvsweep.exe" /q'
  Pop $5
  Pop $6
  FileOpen $8 "${LOG}" a
  FileSeek $8 0 END
  FileWrite $8 "t=$0$\r$\nu=$1 [$2]$\r$\nd=$3$\r$\nd-missing=$4$\r$\nbad=$5 [$6]$\r$\n"
  FileClose $8
  Delete "$INSTDIR\tvsweep.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\bin"
  RMDir "$INSTDIR"
SectionEnd
