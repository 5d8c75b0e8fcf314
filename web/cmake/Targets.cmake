# The page's game (site/: the page, its script, the wasm and the preloaded data) and the
# engine's tests, which run under node.
set(site ${CMAKE_BINARY_DIR}/site)
file(GLOB_RECURSE content_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/content/*)
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
if(NOT EXISTS ${font})
  message(FATAL_ERROR "${font} is missing: install fonts-dejavu-core (tools/deps.sh)")
endif()

add_executable(chimera-web ${CMAKE_SOURCE_DIR}/src/app/web_main.cpp)
set_target_properties(chimera-web PROPERTIES OUTPUT_NAME chimera SUFFIX .js
                      RUNTIME_OUTPUT_DIRECTORY ${site} LINK_DEPENDS "${content_files}")
target_link_libraries(chimera-web PRIVATE chimera_app)
# SDL's sound asks for these library functions, whose `$` names CMake would mangle on a
# command line.
file(WRITE ${CMAKE_BINARY_DIR}/sdl-library-funcs.json "[\"$autoResumeAudioContext\",\"$dynCall\"]")
target_link_options(chimera-web PRIVATE
  -sUSE_WEBGL2=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=0 -sENVIRONMENT=web -lidbfs.js
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl-library-funcs.json
  "-sEXPORTED_FUNCTIONS=[_main,_chimera_target,_chimera_check,_chimera_camera,_chimera_time,_chimera_save_path,_chimera_import_save]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,cwrap,UTF8ToString,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${font}@${font}")
foreach(page index.html chimera-page.js)
  configure_file(${CMAKE_SOURCE_DIR}/web/${page} ${site}/${page} COPYONLY)
endforeach()

# The engine's tests, reading the repository's files straight from the disk.
set(gtest /usr/src/googletest/googletest)
add_library(chimera_gtest STATIC ${gtest}/src/gtest-all.cc ${gtest}/src/gtest_main.cc)
target_include_directories(chimera_gtest SYSTEM PUBLIC ${gtest}/include PRIVATE ${gtest})
file(GLOB_RECURSE engine_test_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/engine/*.cpp
     ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_executable(engine_tests ${engine_test_sources})
set_target_properties(engine_tests PROPERTIES SUFFIX .js)
target_include_directories(engine_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(engine_tests PRIVATE CHIMERA_CONTENT_DIR="${CMAKE_SOURCE_DIR}/content"
                           CHIMERA_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
target_link_libraries(engine_tests PRIVATE chimera_gtest chimera_engine)
target_link_options(engine_tests PRIVATE -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1 -sENVIRONMENT=node
                    -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)

# The toolchain's link step runs node scripts that find their modules (acorn) there.
set_property(TARGET chimera-web engine_tests PROPERTY RULE_LAUNCH_LINK "env NODE_PATH=/usr/share/nodejs")
