// Preloaded into the power-cut test's process: kills it at the n-th write, flush, rename or unlink of a file of the
// drives, as a power cut would stop it there. Inert until ZarnPowerCutArm is called.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long cutAt;
long steps;
char root[4096];

bool OnDrives(const char* path)
{
    return cutAt > 0 && path && std::strncmp(path, root, std::strlen(root)) == 0;
}

bool DescriptorOnDrives(int descriptor)
{
    if (cutAt <= 0) return false;
    char link[64], target[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", descriptor);
    const ssize_t length = readlink(link, target, sizeof target - 2);
    if (length < 0) return false;
    // A folder's descriptor names it without the separator at the end.
    target[length] = '/';
    target[length + 1] = '\0';
    return OnDrives(target);
}

void Step(bool onDrives)
{
    if (onDrives && ++steps == cutAt) raise(SIGKILL);
}

template <class Function>
Function* Real(Function*, const char* name)
{
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace

extern "C" {

/// From now on, the n-th step (counting from 1) kills the process before it is taken; 0 for none.
__attribute__((visibility("default"))) void ZarnPowerCutArm(long n)
{
    const char* drives = std::getenv("ZARN_DRIVES");
    std::snprintf(root, sizeof root, "%s/", drives ? drives : "/media/zarn");
    steps = 0;
    cutAt = n;
}

__attribute__((visibility("default"))) ssize_t write(int descriptor, const void* bytes, size_t count)
{
    Step(DescriptorOnDrives(descriptor));
    return Real(&write, "write")(descriptor, bytes, count);
}

__attribute__((visibility("default"))) int fsync(int descriptor)
{
    Step(DescriptorOnDrives(descriptor));
    return Real(&fsync, "fsync")(descriptor);
}

__attribute__((visibility("default"))) int rename(const char* from, const char* to)
{
    Step(OnDrives(from) || OnDrives(to));
    return Real(&rename, "rename")(from, to);
}

__attribute__((visibility("default"))) int unlink(const char* path)
{
    Step(OnDrives(path));
    return Real(&unlink, "unlink")(path);
}

} // extern "C"
