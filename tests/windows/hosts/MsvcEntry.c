/* The entry point of a host built in Visual C++'s ABI without that
 * runtime's startup code: the arguments from msvcrt.dll, then main, then
 * exit, which flushes what was printed. */

typedef struct {
    int newMode;
} StartupInfo;

int __getmainargs(int* argc, char*** argv, char*** environment, int expandWildcards,
                  StartupInfo* startup);
void exit(int status);
int main(int argc, char** argv);

void kovrinHostStart(void) {
    int argc;
    char** argv;
    char** environment;
    StartupInfo startup = {0};
    __getmainargs(&argc, &argv, &environment, 0, &startup);
    exit(main(argc, argv));
}
