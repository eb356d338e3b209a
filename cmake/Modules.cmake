# Layers: a module sees the headers of its own layer and of the layers below it, and no
# others. Each layer gets an include root in the build tree holding links to the source
# folders it may use, so an engine file that includes a game header fails to compile.
#   engine  -> engine
#   game    -> engine, game
#   content -> engine, game, content
# apps, tests and benchmarks link the content layer and so see all three.
function(zf_make_layer_roots)
  set(below engine game content)
  set(seen "")
  foreach(layer IN LISTS below)
    list(APPEND seen ${layer})
    set(root ${PROJECT_BINARY_DIR}/layers/${layer})
    file(MAKE_DIRECTORY ${root})
    foreach(visible IN LISTS seen)
      if(NOT IS_SYMLINK ${root}/${visible})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${visible} ${root}/${visible} SYMBOLIC)
      endif()
    endforeach()
  endforeach()
endfunction()

# zf_module(NAME DIR [DEPS ...]): a static library from every .cpp below DIR, in the layer
# its folder belongs to. Each engine service and game subsystem is one module, so that
# adding files never means editing a shared list. DEPS are public: modules above see them.
function(zf_module name dir)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  string(REGEX REPLACE "/.*$" "" layer "${rel}")
  if(NOT layer MATCHES "^(engine|game|content)$")
    message(FATAL_ERROR "zf_module ${name}: ${rel} is not in a layer folder")
  endif()
  set(root ${PROJECT_BINARY_DIR}/layers/${layer})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC ${ARGN})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${root})
    target_link_libraries(${name} INTERFACE ${ARGN})
  endif()
endfunction()

# zf_test(NAME LABEL DIR LIBS...): one gtest executable from DIR/*.cpp.
function(zf_test name label dir)
  file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS ${label}
                                  ENVIRONMENT "ZONEFALL_TEST_CACHE=${PROJECT_BINARY_DIR}/test-cache")
endfunction()
