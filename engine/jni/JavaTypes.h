#pragma once
// The Java native interface's types, for the game's Android entry points. With a JDK they are the
// real ones; a build without one (ENGINE_HAS_JNI 0) has no Java VM, and the entry points keep their
// Android signatures with opaque stand-ins that nothing can dereference.
#if ENGINE_HAS_JNI
#include <jni.h>
#else
struct JNIEnv;
using jobject = struct EngineNoJavaObject*;
#endif
