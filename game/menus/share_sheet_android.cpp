// The Android share sheet: an ACTION_SEND intent with the text, wrapped in the system chooser titled
// with the subject, started on SDL's activity. Built only for Android (see CMakeLists.txt).
#include <SDL.h>
#include <jni.h>

#include "menus/share_sheet.h"
#include "platform/device.h"

namespace game {

// Repeats through JNI what Java would write as a new Intent, setAction, setType, putExtra,
// createChooser and startActivity.
class AndroidShareSheet : public eng::ShareSheet {
 public:
  void Share(const std::string& subject, const std::string& text) override {
    // A JNIEnv belongs to one thread, so it is fetched at each call and not stored.
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) return;
    jclass intentClass = env->FindClass("android/content/Intent");
    jmethodID ctor = env->GetMethodID(intentClass, "<init>", "()V");
    jobject intent = env->NewObject(intentClass, ctor);
    // The action and the extra's key are read from Intent's own constants by field name.
    jfieldID actionSend = env->GetStaticFieldID(intentClass, "ACTION_SEND", "Ljava/lang/String;");
    jfieldID extraText = env->GetStaticFieldID(intentClass, "EXTRA_TEXT", "Ljava/lang/String;");
    jobject action = env->GetStaticObjectField(intentClass, actionSend);
    jobject extra = env->GetStaticObjectField(intentClass, extraText);
    // The setters change the intent in place and return it, so the result is ignored; the
    // signature must still name the return type or the lookup fails.
    env->CallObjectMethod(
        intent, env->GetMethodID(intentClass, "setAction", "(Ljava/lang/String;)Landroid/content/Intent;"), action);
    jstring type = env->NewStringUTF("text/plain");
    env->CallObjectMethod(
        intent, env->GetMethodID(intentClass, "setType", "(Ljava/lang/String;)Landroid/content/Intent;"), type);
    // NewStringUTF takes modified UTF-8, which matches ordinary UTF-8 for the Korean and Japanese
    // text used here.
    jstring body = env->NewStringUTF(text.c_str());
    env->CallObjectMethod(
        intent,
        env->GetMethodID(intentClass, "putExtra", "(Ljava/lang/String;Ljava/lang/String;)Landroid/content/Intent;"),
        extra, body);
    jstring title = env->NewStringUTF(subject.c_str());
    // The title parameter is a CharSequence in the signature; a Java String implements it, so the
    // jstring fits.
    jmethodID createChooser = env->GetStaticMethodID(
        intentClass, "createChooser", "(Landroid/content/Intent;Ljava/lang/CharSequence;)Landroid/content/Intent;");
    jobject chooser = env->CallStaticObjectMethod(intentClass, createChooser, intent, title);
    jclass activityClass = env->GetObjectClass(activity);
    env->CallVoidMethod(activity, env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V"),
                        chooser);
    if (env->ExceptionCheck()) env->ExceptionClear();  // no share app: nothing is reported
    // SDL returns the activity as a local reference that the caller has to release.
    env->DeleteLocalRef(activity);
  }
};

// The class stays private to this source; callers get ownership through the engine's interface.
std::unique_ptr<eng::ShareSheet> MakeAndroidShareSheet() { return std::make_unique<AndroidShareSheet>(); }

}  // namespace game
