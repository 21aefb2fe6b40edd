# The browser game: totembound.js, .wasm and .data beside our own index.html. The data is the
# native build's generated assets (TB_WEB_ASSETS) and the subset fonts (TB_WEB_FONTS), placed
# where the desktop game finds them.
set(TB_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "The native build's generated assets")
set(TB_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts" CACHE PATH "The subset fonts (tools/web/subset-fonts.py)")
set(TB_WEB_NODE OFF CACHE BOOL "A headless build for node, on the host's files, instead of the page")

set(web_links
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sSTACK_SIZE=1048576
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain]
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[$autoResumeAudioContext,$dynCall]")
if(TB_WEB_NODE)
  list(APPEND web_links -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1)
else()
  list(APPEND web_links -sENVIRONMENT=web -lidbfs.js -sMIN_WEBGL_VERSION=1
       --pre-js ${CMAKE_SOURCE_DIR}/web/pre.js
       --preload-file ${TB_WEB_ASSETS}@/assets
       --preload-file ${TB_WEB_FONTS}@${TB_FONT_DIR}
       --exclude-file ${TB_WEB_ASSETS}/icons --exclude-file ${TB_WEB_ASSETS}/contact-sheet.png)
  set_property(TARGET totembound APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endif()
target_link_options(totembound PRIVATE ${web_links})
