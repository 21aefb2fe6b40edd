# The browser game: totembound.js, .wasm and .data beside our own index.html. The data is the
# native build's generated assets (TB_WEB_ASSETS) and the subset fonts (TB_WEB_FONTS), placed
# where the desktop game finds them.
set(TB_WEB_ASSETS "${CMAKE_SOURCE_DIR}/build/release/assets" CACHE PATH "The native build's generated assets")
set(TB_WEB_FONTS "${CMAKE_BINARY_DIR}/fonts" CACHE PATH "The subset fonts (tools/web/subset-fonts.py)")
set(TB_WEB_NODE OFF CACHE BOOL "A headless build for node, on the host's files, instead of the page")

set(web_links
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=1048576
  -sEXPORTED_RUNTIME_METHODS=[FS,callMain,ccall]
  # SDL's audio needs two of emscripten's own functions; named in a file, since their names
  # begin with a $ that no build tool passes on unharmed.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/library-functions.json)
if(TB_WEB_NODE)
  # Node's own fetch cannot read a file path, so the module is compiled synchronously from disk.
  list(APPEND web_links -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
else()
  # SHELL: keeps each repeated flag with its value (CMake would merge repeated options).
  list(APPEND web_links -sENVIRONMENT=web -lidbfs.js -sMIN_WEBGL_VERSION=1
       "SHELL:--pre-js ${CMAKE_SOURCE_DIR}/web/pre.js"
       "SHELL:--preload-file ${TB_WEB_ASSETS}@/assets"
       "SHELL:--preload-file ${TB_WEB_FONTS}@${TB_FONT_DIR}"
       "SHELL:--exclude-file ${TB_WEB_ASSETS}/icons"
       "SHELL:--exclude-file ${TB_WEB_ASSETS}/contact-sheet.png")
  set_property(TARGET totembound APPEND PROPERTY LINK_DEPENDS ${CMAKE_SOURCE_DIR}/web/pre.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
endif()
target_link_options(totembound PRIVATE ${web_links})
