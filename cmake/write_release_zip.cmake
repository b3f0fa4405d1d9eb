# cmake -DPROGRAM=<Tapwright.exe> -DDIST=<dist folder> -DSTAGE=<scratch folder> -DNAME=<Tapwright-x.y.z>
#       -DZIP=<zip to write> -P write_release_zip.cmake
# Puts the program and, for every file of DIST, the shipped form the build wrote beside the program, into
# STAGE/NAME, and zips that folder. STAGE starts empty every time, so nothing left from an earlier build ships.

foreach(variable PROGRAM DIST STAGE NAME ZIP)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "write_release_zip.cmake needs -D${variable}=")
  endif()
endforeach()

get_filename_component(program_folder "${PROGRAM}" DIRECTORY)
set(top "${STAGE}/${NAME}")
file(REMOVE_RECURSE "${STAGE}")
file(MAKE_DIRECTORY "${top}")
file(COPY_FILE "${PROGRAM}" "${top}/Tapwright.exe")

file(GLOB_RECURSE user_files RELATIVE "${DIST}" "${DIST}/*")
foreach(relative IN LISTS user_files)
  if(NOT EXISTS "${program_folder}/${relative}")
    message(FATAL_ERROR "${DIST}/${relative} is not among the files the build writes beside Tapwright.exe")
  endif()
  get_filename_component(folder "${top}/${relative}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${program_folder}/${relative}" "${top}/${relative}")
endforeach()

# Under a UTF-8 locale the archiver stores the names in UTF-8 and marks them so (general purpose flag bit 11),
# which is what lets Windows' Explorer show 操作記録名一覧.txt and the Japanese macro names.
file(REMOVE "${ZIP}")
execute_process(COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=C.UTF-8 "${CMAKE_COMMAND}" -E tar cf "${ZIP}.tmp"
                        --format=zip "${NAME}"
                WORKING_DIRECTORY "${STAGE}" RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  file(REMOVE "${ZIP}.tmp")
  message(FATAL_ERROR "zipping ${top} failed")
endif()
file(RENAME "${ZIP}.tmp" "${ZIP}")
