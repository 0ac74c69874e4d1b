; A real installer client: it lays a sample installation of the suite into the folders the
; registry names, and its uninstaller calls tvsweep.exe as a suite uninstaller does: stop the
; control center, clean up, then delete one file that may still be in use. The exit codes the
; uninstaller saw go to the log file named by /DLOG.
Unicode true
Target amd64-unicode
Name "Tarvisk sample suite"
OutFile "${OUTFILE}"
RequestExecutionLevel user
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
  SetOutPath "$INSTDIR"
  File "/oname=tvsweep.exe" "${TVSWEEP}"
  CreateDirectory "$INSTDIR\bin"
  !insertmacro Touch "$INSTDIR\bin\VeskaroTvTrigger32.dll"
  !insertmacro Touch "$INSTDIR\license.dat"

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
  FileOpen $8 "${LOG}" w
  ExecWait '"$INSTDIR\tvsweep.exe" /t' $0
  FileWrite $8 "t=$0$\r$\n"
  ExecWait '"$INSTDIR\tvsweep.exe" /u' $0
  FileWrite $8 "default=$0$\r$\n"
  ExecWait '"$INSTDIR\tvsweep.exe" /d:"$INSTDIR\license.dat"' $0
  FileWrite $8 "d=$0$\r$\n"
  ExecWait '"$INSTDIR\tvsweep.exe" /d:"$INSTDIR\bin\missing.dll"' $0
  FileWrite $8 "d-missing=$0$\r$\n"
  ExecWait '"$INSTDIR\tvsweep.exe" /q' $0
  FileWrite $8 "bad=$0$\r$\n"
  FileClose $8
  Delete "$INSTDIR\tvsweep.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR\bin"
  RMDir "$INSTDIR"
SectionEnd
