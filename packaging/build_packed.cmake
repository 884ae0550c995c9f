# Run by cpack before it installs the package: builds the game and the
# package's compressed files, and nothing else (no test), so packing right
# after the play command builds only what it packs.
execute_process(COMMAND ${CPACK_KOV_CMAKE} --build ${CPACK_KOV_BUILD_DIR} --target kovquest
                        kovquest-words kov_package_files RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "Building the game for the package failed")
endif()
