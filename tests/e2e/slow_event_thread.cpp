// Preloaded into the calculator by the escape case on Wayland: once the file
// named by FUELCALC_SLOW_EVENT_THREAD exists, Qt's Wayland event threads are
// slow to run after each wake-up (300 ms), as on a loaded machine. The
// program must still end when its window closes.
#include <dlfcn.h>
#include <pthread.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace {

bool slowHere()
{
    char name[16] = {};
    prctl(PR_GET_NAME, name);
    const char *armed = std::getenv("FUELCALC_SLOW_EVENT_THREAD");
    // Linux keeps 15 characters of Qt's "WaylandEventThread".
    return std::strcmp(name, "WaylandEventThr") == 0 && armed && access(armed, F_OK) == 0;
}

} // namespace

extern "C" int pthread_cond_wait(pthread_cond_t *condition, pthread_mutex_t *mutex)
{
    using Wait = int (*)(pthread_cond_t *, pthread_mutex_t *);
    static const auto wait = reinterpret_cast<Wait>(dlsym(RTLD_NEXT, "pthread_cond_wait"));
    const int result = wait(condition, mutex);
    if (slowHere()) {
        pthread_mutex_unlock(mutex);
        usleep(300'000);
        pthread_mutex_lock(mutex);
    }
    return result;
}
