# The libraries the game builds on, for the web: header-only ones through a folder of links
# (the host's /usr/include would shadow the toolchain's C library), SDL2 and Bullet compiled
# from their source folders (tools/web-build.sh fetches them), stb's implementations here.
enable_language(C)
set(CHIMERA_SDL2_SOURCE "" CACHE PATH "SDL2's source folder")
set(CHIMERA_BULLET_SOURCE "" CACHE PATH "Bullet's source folder")
foreach(var CHIMERA_SDL2_SOURCE CHIMERA_BULLET_SOURCE)
  if(NOT EXISTS "${${var}}/CMakeLists.txt")
    message(FATAL_ERROR "${var} is '${${var}}', which is no source folder; tools/web-build.sh sets it")
  endif()
endforeach()

set(host_headers ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${host_headers})
foreach(dir glm nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(FATAL_ERROR "/usr/include/${dir} is missing: install the package that holds it (tools/deps.sh)")
  endif()
  file(CREATE_LINK /usr/include/${dir} ${host_headers}/${dir} SYMBOLIC)
endforeach()
foreach(header stb_image.h stb_image_write.h stb_rect_pack.h stb_truetype.h)
  file(CREATE_LINK /usr/include/stb/${header} ${host_headers}/${header} SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE ${host_headers})
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE ${host_headers})
target_compile_definitions(glm::glm INTERFACE GLM_FORCE_PURE)

add_library(chimera_stb STATIC ${CMAKE_SOURCE_DIR}/web/stb.c)
target_include_directories(chimera_stb SYSTEM PUBLIC ${host_headers})
target_compile_options(chimera_stb PRIVATE -w)
add_library(PkgConfig::STB ALIAS chimera_stb)

# Bullet's own single-file forms of the three libraries the game uses.
add_library(chimera_bullet STATIC
  ${CHIMERA_BULLET_SOURCE}/src/btLinearMathAll.cpp
  ${CHIMERA_BULLET_SOURCE}/src/btBulletCollisionAll.cpp
  ${CHIMERA_BULLET_SOURCE}/src/btBulletDynamicsAll.cpp)
target_include_directories(chimera_bullet SYSTEM PUBLIC ${CHIMERA_BULLET_SOURCE}/src)
target_compile_options(chimera_bullet PRIVATE -w -O3)
set(BULLET_INCLUDE_DIRS ${CHIMERA_BULLET_SOURCE}/src)
set(BULLET_LIBRARIES chimera_bullet)

# SDL2 against the configuration it ships for this platform: its own CMake configure takes
# minutes of test compiles and decides nothing more.
set(sdl ${CHIMERA_SDL2_SOURCE}/src)
set(sdl_globs
  ${sdl}/*.c ${sdl}/atomic/*.c ${sdl}/audio/*.c ${sdl}/audio/disk/*.c ${sdl}/audio/dummy/*.c
  ${sdl}/audio/emscripten/*.c ${sdl}/cpuinfo/*.c ${sdl}/dynapi/*.c ${sdl}/events/*.c
  ${sdl}/file/*.c ${sdl}/filesystem/emscripten/*.c ${sdl}/haptic/*.c ${sdl}/haptic/dummy/*.c
  ${sdl}/joystick/*.c ${sdl}/joystick/emscripten/*.c ${sdl}/libm/*.c ${sdl}/loadso/dlopen/*.c
  ${sdl}/locale/*.c ${sdl}/locale/emscripten/*.c ${sdl}/misc/*.c ${sdl}/misc/emscripten/*.c
  ${sdl}/power/*.c ${sdl}/power/emscripten/*.c ${sdl}/render/*.c ${sdl}/render/opengles2/*.c
  ${sdl}/render/software/*.c ${sdl}/sensor/*.c ${sdl}/sensor/dummy/*.c ${sdl}/stdlib/*.c
  ${sdl}/thread/*.c ${sdl}/thread/generic/*.c ${sdl}/timer/*.c ${sdl}/timer/unix/*.c
  ${sdl}/video/*.c ${sdl}/video/emscripten/*.c ${sdl}/video/yuv2rgb/*.c)
file(GLOB sdl_sources ${sdl_globs})
add_library(chimera_sdl2 STATIC ${sdl_sources})
target_include_directories(chimera_sdl2 SYSTEM PUBLIC ${CHIMERA_SDL2_SOURCE}/include)
target_compile_options(chimera_sdl2 PRIVATE -w -O2)
add_library(SDL2::SDL2 ALIAS chimera_sdl2)

# WebGL 2 comes with the toolchain's link flags (see Targets.cmake).
add_library(OpenGL::OpenGL INTERFACE IMPORTED)

# The toolchain's clang 14 and libc++ 13.
add_compile_definitions(CHIMERA_EXPERIMENTAL_COROUTINES)
add_compile_options(-Wno-deprecated-experimental-coroutine -fwasm-exceptions)
add_link_options(-fwasm-exceptions)
