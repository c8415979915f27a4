/*
 * Runs program code through a replaceable helper that returns a caught RuntimeException as an
 * exception_ptr, then reports it. A DisplayFailure is thrown again; otherwise a German message
 * goes to the installed display or, when there is none, to standard error.
 */
#include "framework/runtime/ExceptionHelper.h"

#include <cstdio>

#include "framework/core/Exceptions.h"
#include "framework/display/Display.h"
#include "framework/display/DisplayFailure.h"

namespace fw {

namespace {

// Exceptions other than RuntimeException are not caught here and leave through the caller.
std::exception_ptr FrameworkHelper(void (*routine)(void*), void* argument) {
  try {
    routine(argument);
  } catch (const RuntimeException&) {
    return std::current_exception();
  }
  return nullptr;
}

ExceptionHelper installedHelper = nullptr;

void RunStoredCode(void* code) { (*static_cast<const std::function<void()>*>(code))(); }

bool IsDisplayFailure(const std::exception_ptr& exception) {
  try {
    std::rethrow_exception(exception);
  } catch (const DisplayFailure&) {
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace

void RuntimeSetExceptionHelper(ExceptionHelper helper) { installedHelper = helper; }

bool CallProgramCode(const std::function<void()>& code) {
  // A null installed helper falls back to FrameworkHelper, so installing nullptr restores the
  // default. RunStoredCode turns the void pointer back into the std::function and calls it.
  ExceptionHelper helper = installedHelper != nullptr ? installedHelper : FrameworkHelper;
  // The helper takes a plain pointer; the routine only reads the code through it.
  std::exception_ptr escaped = helper(RunStoredCode, const_cast<std::function<void()>*>(&code));
  if (!escaped) return true;
  ReportUnhandledException(escaped);
  return false;
}

Text UnhandledExceptionMessage(const std::exception_ptr& exception) {
  // The first matching catch clause picks the wording; an object of unknown type still gets a
  // message.
  try {
    std::rethrow_exception(exception);
  } catch (const RuntimeException& e) {
    return Text(std::string("Unbehandelte Ausnahme ") + e.ClassName() + ": ") + e.Message();
  } catch (const std::exception& e) {
    return Text(std::string("Unbehandelte Ausnahme: ") + e.what());
  } catch (...) {
    return Text("Unbehandelte Ausnahme unbekannter Art");
  }
}

void ReportUnhandledException(const std::exception_ptr& exception) {
  // An empty pointer reports nothing; CallProgramCode returns before calling this in that case.
  if (!exception) return;
  // A display that failed cannot show its own failure: it goes on to end the run.
  if (IsDisplayFailure(exception)) std::rethrow_exception(exception);
  Text message = UnhandledExceptionMessage(exception);
  Display* display = InstalledDisplay();
  if (display == nullptr) {
    std::fprintf(stderr, "%s\n", message.ToUTF8().c_str());
    return;
  }
  display->ShowUnhandledException(message);
}

}  // namespace fw
