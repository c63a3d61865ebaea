# Builds the viewer's one self-contained page from page.html, viewer.css and
# viewer.js and writes it into a C++ header as the string kViewerPage.
#   cmake -DSOURCE_DIR=... -DOUTPUT=... -P EmbedPage.cmake
file(READ ${SOURCE_DIR}/page.html page)
file(READ ${SOURCE_DIR}/viewer.css css)
file(READ ${SOURCE_DIR}/viewer.js js)
string(REPLACE "/*@VIEWER_CSS@*/" "${css}" page "${page}")
string(REPLACE "/*@VIEWER_JS@*/" "${js}" page "${page}")
string(FIND "${page}" ")velmark_page\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "the viewer's sources hold the end mark of the raw string")
endif()
file(WRITE ${OUTPUT}.tmp "// Generated from viewer/page.html, viewer.css and viewer.js by viewer/EmbedPage.cmake.\n"
  "#pragma once\n"
  "static const char* const kViewerPage = R\"velmark_page(${page})velmark_page\";\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different ${OUTPUT}.tmp ${OUTPUT})
