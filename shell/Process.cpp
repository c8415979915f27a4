/*
 * Runs the whole program on one display. RunProcess installs the display, starts the runtime,
 * registers the classes through initialize and runs Main, then calls finalize, also when a display
 * failure ends the run. Main makes CallFunctionWithExceptionHandling the runtime's exception
 * helper, hands Startup to the framework's initialisation and enters the run loop. Startup creates
 * the file types, then the application object with its menu bar, then the default window, in that
 * order. The anonymous invokers give the runtime's delegates the three call signatures used here.
 */
#include "shell/Process.h"

#include "framework/app/Application.h"
#include "framework/app/EventLoop.h"
#include "framework/app/FileType.h"
#include "framework/app/FrameworkStartup.h"
#include "framework/core/Deref.h"
#include "framework/core/Exceptions.h"
#include "framework/display/DisplayFailure.h"
#include "framework/runtime/Delegate.h"
#include "shell/App.h"
#include "shell/Fenster1.h"
#include "shell/FileTypes.h"
#include "shell/Menue.h"
#include "shell/wBestaetigung.h"

namespace valtaro {

namespace {

using Routine = void (*)(void*);
using StartupRoutine = void (*)();

// The invokers of the three delegate signatures that start-up uses.
void InvokePtr(fw::Delegate& delegate, void* argument) { delegate.FunctionAs<Routine>()(argument); }
std::exception_ptr InvokePtrPtrAsObject(fw::Delegate& delegate, Routine routine, void* argument) {
  return delegate.FunctionAs<fw::ExceptionHelper>()(routine, argument);
}
void InvokeNoArguments(fw::Delegate& delegate) { delegate.FunctionAs<StartupRoutine>()(); }

// Puts the display before the run back however the run ends.
class DisplayForRun {
 public:
  // The current display is read before the new one is installed, so the destructor puts back
  // whatever was current before the run.
  explicit DisplayForRun(fw::Display& display) : previous_(fw::InstalledDisplay()) {
    fw::SetCurrentDisplay(&display);
  }
  ~DisplayForRun() { fw::SetCurrentDisplay(previous_); }
  DisplayForRun(const DisplayForRun&) = delete;
  DisplayForRun& operator=(const DisplayForRun&) = delete;

 private:
  fw::Display* previous_;
};

}  // namespace

std::int32_t RunProcess(fw::Display& display) {
  // This is built first, so the earlier display comes back after finalize, and also when a display
  // failure is rethrown.
  DisplayForRun installed(display);
  fw::RuntimeInit();
  initialize();
  try {
    Main();
  } catch (const fw::DisplayFailure&) {
    // It ends the process: the run's objects are released all the same, before the static ones.
    finalize();
    // After finalize the failure goes on to RunProcess's caller, which can still release the
    // display and report it; RuntimeExit is not reached on this path.
    throw;
  }
  finalize();
  return fw::RuntimeExit();
}

void initialize() {
  fw::RuntimeRegisterFrameworkClasses();
  fw::FileType::Lookup();
  Fenster1::Fenster1Class::ctblinit();
  Menü::MenüClass::ctblinit();
  App::ctblinit();
  wBestaetigung::wBestaetigungClass::ctblinit();
}

void Main() {
  try {
    auto helper =
        fw::RuntimeCreateDelegate(&InvokePtrPtrAsObject, &CallFunctionWithExceptionHandling,
                                  nullptr, fw::Text("( Ptr, Ptr ) as Object"), 0);
    // The helper is installed before RunFrameworkInitialization is handed the start-up routine.
    fw::RuntimeSetExceptionHelper(helper->FunctionAs<fw::ExceptionHelper>());
    auto startup =
        fw::RuntimeCreateDelegate(&InvokeNoArguments, &Startup, nullptr, fw::Text("(  )"), 0);
    fw::RunFrameworkInitialization(startup->FunctionAs<StartupRoutine>());
    fw::RuntimeRun();
  } catch (...) {
    fw::UnhandledException(std::current_exception());
  }
}

std::exception_ptr CallFunctionWithExceptionHandling(void (*routine)(void* argument),
                                                     void* argument) {
  auto call = fw::RuntimeCreateDelegate(&InvokePtr, routine, nullptr, fw::Text("( Ptr )"), 0);
  try {
    // The routine is called through a delegate whose invoker, InvokePtr, casts the stored function
    // back to Routine. Only fw::RuntimeException is caught and returned; any other exception
    // leaves this function.
    call->InvokerAs<void (*)(fw::Delegate&, void*)>()(*call, argument);
  } catch (const fw::RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

void Startup() {
  fw::RuntimeInitExternalClasses();
  fw::InitPluginEntrypoints();
  InitFileTypes();
  NewAppInstance();
  ApplicationAddMenuHandlers();
  MakeDefaultView();
}

void InitFileTypes() { FileTypes::Initialize(); }

void NewAppInstance() {
  const fw::ClassTable& table = App::Lookup();
  // The new object is cast to App against App's own class table before Constructor runs on it.
  std::shared_ptr<App> application = fw::RuntimeCheckCast<App>(fw::RuntimeNewObject(table), table);
  fw::Deref(application).Constructor();
  std::shared_ptr<Menü::MenüClass> bar = Menü::Menü();
  // The menu bar is attached before the application object is registered with the runtime.
  application->MenuBar(bar);
  fw::RuntimeRegisterAppObject(application);
}

void ApplicationAddMenuHandlers() {}

void MakeDefaultView() { Fenster1::Fenster1(); }

void finalize() {
  fw::RuntimeReleaseFrameworkGlobals();
  FileTypes::pSpecialAnyExit();
  Menü::implicitInstanceExit();
}

}  // namespace valtaro
