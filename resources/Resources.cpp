// The resources are compiled in by CMake; this unit only gives the library a body.
namespace vindemark::resources {
int anchor = 0;
}
