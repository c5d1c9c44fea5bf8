#pragma once
// The native-initialisation hook that the platform glue calls once per process, before the
// application's run starts.
#include "engine/jni/JavaTypes.h"

void nativeApplicationInit(JNIEnv* env, jobject thiz);
