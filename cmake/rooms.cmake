# The rooms of src/ as src/rooms.txt lists them: tapwright_room_library() makes a room's library and links it
# to the rooms right below it, so the table is the one place that says which room uses which.

set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${PROJECT_SOURCE_DIR}/src/rooms.txt)
file(STRINGS ${PROJECT_SOURCE_DIR}/src/rooms.txt tapwright_room_lines REGEX "^[^#]")
foreach(line IN LISTS tapwright_room_lines)
  if(NOT line MATCHES "^([^: ]+):(.*)$")
    message(FATAL_ERROR "src/rooms.txt: not a room line: ${line}")
  endif()
  set(room ${CMAKE_MATCH_1})
  string(STRIP "${CMAKE_MATCH_2}" below)
  separate_arguments(below UNIX_COMMAND "${below}")
  set_property(GLOBAL PROPERTY TAPWRIGHT_ROOM_BELOW_${room} "${below}")
endforeach()

# tapwright_room_link(target room [PRIVATE]): links target to the libraries of the rooms right below room.
function(tapwright_room_link target room)
  get_property(below GLOBAL PROPERTY TAPWRIGHT_ROOM_BELOW_${room})
  get_property(known GLOBAL PROPERTY TAPWRIGHT_ROOM_BELOW_${room} SET)
  if(NOT known)
    message(FATAL_ERROR "${room} is not a room of src/rooms.txt")
  endif()
  set(scope PUBLIC)
  if(ARGC GREATER 2)
    set(scope ${ARGV2})
  endif()
  foreach(lower IN LISTS below)
    get_property(library GLOBAL PROPERTY TAPWRIGHT_ROOM_TARGET_${lower})
    if(NOT library)
      message(FATAL_ERROR "${room} uses ${lower}, whose library is not made yet (or never, in this build)")
    endif()
    target_link_libraries(${target} ${scope} ${library})
  endforeach()
endfunction()

# tapwright_room_library(room target sources...): the static library of a room, linked as the table says.
function(tapwright_room_library room target)
  add_library(${target} STATIC ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  tapwright_room_link(${target} ${room})
  set_property(GLOBAL PROPERTY TAPWRIGHT_ROOM_TARGET_${room} ${target})
endfunction()
