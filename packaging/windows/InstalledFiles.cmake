# Lists what the installer puts into the installation's folder, for its uninstaller: an NSIS header
# with two macros that call a given macro once per file and once per folder (each folder after
# the folders in it), all relative to the installation's folder. The installer's script runs it
# while it is compiled, on the folder it packs.
# Usage: cmake -DFOLDER=FOLDER -DOUTPUT=FILE.nsh -P InstalledFiles.cmake
file(TO_CMAKE_PATH "${FOLDER}" folder)
file(TO_CMAKE_PATH "${OUTPUT}" output)
file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE "${folder}" "${folder}/*")
set(files)
set(folders)
foreach(entry IN LISTS entries)
    if(IS_DIRECTORY "${folder}/${entry}")
        list(APPEND folders "${entry}")
    else()
        list(APPEND files "${entry}")
    endif()
endforeach()
list(SORT files)
# A folder's own folders sort after it: backwards, each comes before the one that holds it.
list(SORT folders ORDER DESCENDING)
set(text "; Made by InstalledFiles.cmake from the folder the installer packs.\n")
foreach(kind IN ITEMS files folders)
    string(TOUPPER "${kind}" name)
    string(APPEND text "!macro GARTENZAUN_${name} CALL\n")
    foreach(entry IN LISTS ${kind})
        string(REPLACE "/" "\\" entry "${entry}")
        string(APPEND text "  !insertmacro \${CALL} \"${entry}\"\n")
    endforeach()
    string(APPEND text "!macroend\n")
endforeach()
file(WRITE "${output}" "${text}")
