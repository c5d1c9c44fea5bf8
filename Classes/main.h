#pragma once
// The native-initialisation hook that the platform glue calls once per process, before the
// application's run starts.
#include <jni.h>

void nativeApplicationInit(JNIEnv* env, jobject thiz);
