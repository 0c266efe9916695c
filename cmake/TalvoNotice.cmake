# talvo_notice: the header talvo/Notice.h, made from LICENSE, so that what the programs print
# of their terms is the licence file itself and a new copyright line changes one place.
set(TALVO_LICENCE_FILE ${PROJECT_SOURCE_DIR}/LICENSE)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TALVO_LICENCE_FILE})
file(READ ${TALVO_LICENCE_FILE} TALVO_LICENCE_TEXT)
string(REGEX MATCH "Copyright[^\n]*" TALVO_COPYRIGHT "${TALVO_LICENCE_TEXT}")
string(REGEX MATCH "^[^\n]*" TALVO_LICENCE_NAME "${TALVO_LICENCE_TEXT}")
if(NOT TALVO_COPYRIGHT OR TALVO_LICENCE_TEXT MATCHES "\\)talvo_licence")
  message(FATAL_ERROR "LICENSE has no copyright line, or cannot be quoted as it is")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/Notice.h.in ${CMAKE_BINARY_DIR}/notice/talvo/Notice.h @ONLY)
add_library(talvo_notice INTERFACE)
target_include_directories(talvo_notice INTERFACE ${CMAKE_BINARY_DIR}/notice)
