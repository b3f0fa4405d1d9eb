# The files a user gets beside Tapwright.exe: ReadMe.txt, 操作記録名一覧.txt and the sample macros of the
# Macro folder. Their sources in dist/ are UTF-8 with LF line ends, easy to edit and diff; what is shipped is
# code page 932 with CR LF, what Notepad and the program itself read on a Japanese system.

find_program(TAPWRIGHT_ICONV iconv)
if(NOT TAPWRIGHT_ICONV)
  message(FATAL_ERROR "iconv is needed to write the user files in code page 932 (Debian: libc-bin; MSYS2: "
                      "the iconv package)")
endif()

set(TAPWRIGHT_DIST_DIR ${PROJECT_SOURCE_DIR}/dist)

# Creates target `name`, built with ALL, that writes the user files under `destination`. Only those files are
# written: anything else in destination, such as the user's own macros in its Macro folder, is left alone, and
# a shipped file is written again only when its source changed.
function(tapwright_add_user_files name destination)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${TAPWRIGHT_DIST_DIR}
       ${TAPWRIGHT_DIST_DIR}/*.txt ${TAPWRIGHT_DIST_DIR}/Macro/*.tpw)
  set(converter ${PROJECT_SOURCE_DIR}/cmake/write_user_file.cmake)
  set(outputs)
  foreach(relative IN LISTS sources)
    set(output ${destination}/${relative})
    add_custom_command(
      OUTPUT ${output}
      COMMAND ${CMAKE_COMMAND} -DSOURCE=${TAPWRIGHT_DIST_DIR}/${relative} -DOUTPUT=${output}
              -DICONV=${TAPWRIGHT_ICONV} -P ${converter}
      DEPENDS ${TAPWRIGHT_DIST_DIR}/${relative} ${converter}
      COMMENT "Writing ${relative} in code page 932 with CR LF"
      VERBATIM)
    list(APPEND outputs ${output})
  endforeach()
  add_custom_target(${name} ALL DEPENDS ${outputs})
endfunction()
