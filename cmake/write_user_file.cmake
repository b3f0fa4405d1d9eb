# cmake -DSOURCE=<UTF-8, LF text> -DOUTPUT=<file> -DICONV=<iconv> -P write_user_file.cmake
# Writes SOURCE as code page 932 with CR LF. Fails, leaving OUTPUT as it was, when SOURCE holds a character
# that code page 932 cannot store or one it would give back as another character (U+301C WAVE DASH comes
# back as U+FF5E FULLWIDTH TILDE, the yen sign as a backslash): the file a user reads must say what the
# source says.

foreach(variable SOURCE OUTPUT ICONV)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "write_user_file.cmake needs -D${variable}=")
  endif()
endforeach()

# file(READ) already gives a CR LF source as LF; a CR left over stands alone and would end no line.
file(READ "${SOURCE}" text)
if(text MATCHES "\r")
  message(FATAL_ERROR "${SOURCE}: a CR that is not part of a line end")
endif()
string(REPLACE "\n" "\r\n" text "${text}")

get_filename_component(folder "${OUTPUT}" DIRECTORY)
file(MAKE_DIRECTORY "${folder}")
set(crlf "${OUTPUT}.utf8.tmp")
set(encoded "${OUTPUT}.cp932.tmp")
set(decoded "${OUTPUT}.back.tmp")
file(WRITE "${crlf}" "${text}")

execute_process(COMMAND "${ICONV}" -f UTF-8 -t CP932 "${crlf}" OUTPUT_FILE "${encoded}" RESULT_VARIABLE status
                ERROR_VARIABLE error)
if(NOT status EQUAL 0)
  file(REMOVE "${crlf}" "${encoded}")
  message(FATAL_ERROR "${SOURCE}: a character that code page 932 cannot store (${error})")
endif()

execute_process(COMMAND "${ICONV}" -f CP932 -t UTF-8 "${encoded}" OUTPUT_FILE "${decoded}" RESULT_VARIABLE status)
file(SHA256 "${crlf}" wanted)
file(SHA256 "${decoded}" got)
file(REMOVE "${crlf}" "${decoded}")
if(NOT status EQUAL 0 OR NOT wanted STREQUAL got)
  file(REMOVE "${encoded}")
  message(FATAL_ERROR "${SOURCE}: a character that code page 932 gives back as another one (such as "
                      "U+301C for U+FF5E, or the yen sign for a backslash)")
endif()

file(RENAME "${encoded}" "${OUTPUT}")
