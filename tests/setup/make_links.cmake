# Links for the deployment test, made anew at ROOT on every run. Wine makes
# neither symbolic links nor junctions itself (CreateSymbolicLinkW does
# nothing, FSCTL_SET_REPARSE_POINT is refused), but it shows a Linux
# symbolic link to a folder as a reparse point, as Windows shows a junction
# or a symbolic link. (A link to a file it shows as a plain file, and removing
# it removes its target: no test of a file link can run here.)
#   cmake -DROOT=<folder> -P make_links.cmake
if(NOT ROOT)
  message(FATAL_ERROR "make_links.cmake needs -DROOT=<folder>")
endif()
file(REMOVE_RECURSE ${ROOT})
# Where the links lead: another folder's files, which must stay as they are.
file(WRITE ${ROOT}/elsewhere/haulwyn.dll "not ours")
file(WRITE ${ROOT}/elsewhere/haulwyn.dll.bak "not ours either")
# The plug-in folder of a game is a link.
file(WRITE ${ROOT}/linked-plugins/bin/win_x64/eurotrucks2.exe "")
file(CREATE_LINK ${ROOT}/elsewhere ${ROOT}/linked-plugins/bin/win_x64/plugins SYMBOLIC)
# The game folder itself is a link to a real one.
file(WRITE ${ROOT}/real-game/bin/win_x64/eurotrucks2.exe "")
file(WRITE ${ROOT}/real-game/bin/win_x64/plugins/haulwyn.dll "not ours")
file(MAKE_DIRECTORY ${ROOT}/linked-game/bin)
file(CREATE_LINK ${ROOT}/real-game/bin/win_x64 ${ROOT}/linked-game/bin/win_x64 SYMBOLIC)
