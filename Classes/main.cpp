#include "main.h"

#include "AppDelegate.h"
#include "engine/core/Log.h"

void nativeApplicationInit(JNIEnv*, jobject) {
    engine::logPrint(engine::LogPriority::Debug, "main", "nativeApplicationInit: creating the application");
    // The engine keeps the application for the life of the process.
    new AppDelegate();
}
