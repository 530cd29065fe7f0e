// Loaded with LD_PRELOAD by bench/first_frame.mjs into both programs it times:
// wraps glfwSwapBuffers and, as the first swap returns, writes the
// CLOCK_MONOTONIC time in nanoseconds to the descriptor that FIRST_SWAP_FD
// names. The script's clock is the same one, so it times process start to the
// first frame on screen, whatever the program does after it.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct GLFWwindow;

extern "C" void glfwSwapBuffers(GLFWwindow* window) {
  using Swap = void (*)(GLFWwindow*);
  static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glfwSwapBuffers"));
  static bool reported = false;
  real(window);
  if (reported) return;
  reported = true;
  const char* fd = std::getenv("FIRST_SWAP_FD");
  if (!fd) return;
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  char line[32];
  const int n = std::snprintf(line, sizeof line, "%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  if (write(std::atoi(fd), line, static_cast<std::size_t>(n)) < 0) return;  // the script reports no frame
}
