# The Android host contract, proven on a real JVM (Debian's OpenJDK): the host class and the test
# classes are compiled with javac, `java` loads libstrokelander.so as Android would
# (System.load -> JNI_OnLoad) and a small driver library calls every bridge function.
# Also the unit tests of the engine's JNI support that need no VM.

set(JNI_TEST_DIR "${CMAKE_CURRENT_LIST_DIR}")

file(GLOB_RECURSE jni_unit_sources CONFIGURE_DEPENDS "${JNI_TEST_DIR}/unit/*.cpp")
add_executable(jni_tests ${jni_unit_sources})
target_link_libraries(jni_tests PRIVATE engine GTest::gtest GTest::gtest_main)
target_compile_options(jni_tests PRIVATE ${STROKELANDER_WARNINGS})
gtest_discover_tests(jni_tests DISCOVERY_MODE PRE_TEST)

if(NOT STROKELANDER_JVM_TEST)
  return()
endif()

if(DEFINED JAVA_HOME)
  set(Java_JAVAC_EXECUTABLE "${JAVA_HOME}/bin/javac" CACHE FILEPATH "javac of the JDK that gives jni.h")
  set(Java_JAVA_EXECUTABLE "${JAVA_HOME}/bin/java" CACHE FILEPATH "java of the JDK that gives jni.h")
endif()
find_package(Java 17 REQUIRED COMPONENTS Development Runtime)

set(jni_classes_dir "${CMAKE_CURRENT_BINARY_DIR}/jni/classes")
file(GLOB_RECURSE jni_java_sources CONFIGURE_DEPENDS
  "${CMAKE_SOURCE_DIR}/host/android/java/*.java"
  "${JNI_TEST_DIR}/java/*.java")
set(jni_classes_stamp "${CMAKE_CURRENT_BINARY_DIR}/jni/classes.stamp")
add_custom_command(
  OUTPUT "${jni_classes_stamp}"
  COMMAND "${CMAKE_COMMAND}" -E rm -rf "${jni_classes_dir}"
  COMMAND "${Java_JAVAC_EXECUTABLE}" -encoding UTF-8 -Xlint:all -Werror -d "${jni_classes_dir}"
          ${jni_java_sources}
  COMMAND "${CMAKE_COMMAND}" -E touch "${jni_classes_stamp}"
  DEPENDS ${jni_java_sources}
  COMMENT "Compiling the Java host class and the bridge contract test"
  VERBATIM)
add_custom_target(jni_test_classes ALL DEPENDS "${jni_classes_stamp}")

add_library(strokelander_bridge_driver SHARED "${JNI_TEST_DIR}/driver/BridgeDriver.cpp")
# Only the game's shared library: the driver must share its bridge and its VM pointer.
target_link_libraries(strokelander_bridge_driver PRIVATE strokelander)
target_include_directories(strokelander_bridge_driver PRIVATE "${CMAKE_SOURCE_DIR}")
target_include_directories(strokelander_bridge_driver SYSTEM PRIVATE ${JNI_INCLUDE_DIRS})
target_compile_definitions(strokelander_bridge_driver PRIVATE ENGINE_HAS_JNI=1)
target_compile_options(strokelander_bridge_driver PRIVATE ${STROKELANDER_WARNINGS})
add_dependencies(strokelander_bridge_driver jni_test_classes)

set(jni_contract_command
  "${Java_JAVA_EXECUTABLE}" -Xcheck:jni -Xmx64m -cp "${jni_classes_dir}"
  com.strokelander.test.BridgeContractTest
  "$<TARGET_FILE:strokelander>" "$<TARGET_FILE:strokelander_bridge_driver>")
add_test(NAME jni.BridgeContract COMMAND ${jni_contract_command})
set_tests_properties(jni.BridgeContract PROPERTIES
  FAIL_REGULAR_EXPRESSION "FAILED|WARNING in native method|FATAL ERROR|ERROR: AddressSanitizer|runtime error:"
  TIMEOUT 60)

# Under the sanitizers the JVM (not built with them) must have the ASan runtime loaded first. It
# uses SIGSEGV itself (null checks, safepoints), so ASan leaves that signal alone. Leak checking is
# off for this one process: LeakSanitizer cannot scan the JVM's guarded memory and aborts at exit;
# the bridge's own allocations are leak-checked by game_tests, which run the same code without a VM.
if(STROKELANDER_SANITIZE)
  execute_process(COMMAND "${CMAKE_CXX_COMPILER}" -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  set_property(TEST jni.BridgeContract PROPERTY ENVIRONMENT
    "LD_PRELOAD=${asan_runtime}"
    "ASAN_OPTIONS=handle_segv=0:allow_user_segv_handler=1:detect_leaks=0"
    "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
