# Fails when a game file includes a platform header by any spelling the system include folders
# would still resolve (<SDL2/SDL.h>, <curl/curl.h>, <openssl/evp.h>, GL, assimp, Bullet).
# Run as: cmake -DROOT=<source dir> -P PlatformIncludes.cmake
file(GLOB_RECURSE sources "${ROOT}/game/*.h" "${ROOT}/game/*.cpp")
set(found "")
foreach(source ${sources})
  file(STRINGS "${source}" lines REGEX
       "^[ \t]*#[ \t]*include[ \t]*[<\"](SDL|curl/|openssl/|GL/|epoxy/|assimp/|btBulletCollisionCommon|btBulletDynamicsCommon|bullet/)")
  foreach(line ${lines})
    file(RELATIVE_PATH rel "${ROOT}" "${source}")
    string(APPEND found "\n  ${rel}: ${line}")
  endforeach()
endforeach()
if(found)
  message(FATAL_ERROR "game code includes platform headers; reach them through the engine's interfaces:${found}")
endif()
