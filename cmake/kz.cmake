# Helpers that turn one source folder into one target.

# kz_folder_library(NAME DIR [LINKS targets...])
# One static library from every .cpp directly in DIR (an interface target while the folder
# holds no sources yet). Its links state which folders it may use.
function(kz_folder_library name dir)
    cmake_parse_arguments(A "" "" "LINKS;GLOB" ${ARGN})
    if(NOT A_GLOB)
        set(A_GLOB "*.cpp")
    endif()
    set(srcs "")
    foreach(pattern IN LISTS A_GLOB)
        file(GLOB found CONFIGURE_DEPENDS ${dir}/${pattern})
        list(APPEND srcs ${found})
    endforeach()
    if(srcs)
        add_library(${name} STATIC ${srcs})
        target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} PUBLIC ${A_LINKS})
    else()
        add_library(${name} INTERFACE)
        target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(${name} INTERFACE ${A_LINKS})
    endif()
endfunction()

# kz_folder_tests(NAME DIR [LINKS targets...])
# One GoogleTest binary from every *_test.cpp in DIR, registered with CTest. Tests run
# headless: SDL's dummy video and audio drivers.
function(kz_folder_tests name dir)
    cmake_parse_arguments(A "" "" "LINKS" ${ARGN})
    file(GLOB srcs CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT srcs)
        return()
    endif()
    add_executable(${name} ${srcs})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests
                               ${PROJECT_SOURCE_DIR}/tools)
    target_link_libraries(${name} PRIVATE ${A_LINKS} GTest::gtest GTest::gtest_main)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy"
        ENVIRONMENT_MODIFICATION "SDL_AUDIODRIVER=set:dummy" TIMEOUT 300)
endfunction()

include(GoogleTest)
