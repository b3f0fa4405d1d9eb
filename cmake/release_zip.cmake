# Target tapwright_release: Tapwright-<version>.zip in the build folder, the file a user downloads. It holds
# one folder of the same name, so that unpacking it anywhere gives the program folder whole, with the user
# files beside Tapwright.exe (its settings and macros live there too) instead of scattering them.

set(TAPWRIGHT_RELEASE_NAME Tapwright-${PROJECT_VERSION})
set(TAPWRIGHT_RELEASE_ZIP ${CMAKE_BINARY_DIR}/${TAPWRIGHT_RELEASE_NAME}.zip)

set(dist ${PROJECT_SOURCE_DIR}/dist)
file(GLOB_RECURSE release_user_files CONFIGURE_DEPENDS RELATIVE ${dist} ${dist}/*)
set(written_user_files ${release_user_files})
list(TRANSFORM written_user_files PREPEND $<TARGET_FILE_DIR:Tapwright>/)
set(writer ${PROJECT_SOURCE_DIR}/cmake/write_release_zip.cmake)
add_custom_command(
  OUTPUT ${TAPWRIGHT_RELEASE_ZIP}
  COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:Tapwright> -DDIST=${dist}
          -DSTAGE=${CMAKE_BINARY_DIR}/release-stage -DNAME=${TAPWRIGHT_RELEASE_NAME} -DZIP=${TAPWRIGHT_RELEASE_ZIP}
          -P ${writer}
  DEPENDS Tapwright tapwright_user_files ${written_user_files} ${writer}
  COMMENT "Writing ${TAPWRIGHT_RELEASE_NAME}.zip"
  VERBATIM)
add_custom_target(tapwright_release DEPENDS ${TAPWRIGHT_RELEASE_ZIP})
