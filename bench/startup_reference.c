/* The least a calculator's start can do, as a plain C program: allocate the
 * formatting buffer and the factorial table, fill the 101 factorials, open
 * output.txt, show the menu, read the choice 0, release and close. The
 * start-up benchmark times the programs against it. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    char *log_buffer = malloc(10240);
    double *factorial_table = malloc(101 * sizeof(double));
    if (log_buffer == NULL || factorial_table == NULL)
        return 1;
    factorial_table[0] = 1.0;
    for (int k = 1; k <= 100; k++)
        factorial_table[k] = k * factorial_table[k - 1];
    FILE *results_file = fopen("output.txt", "w");
    if (results_file == NULL)
        return 1;
    printf("Ortavin for Microsatellite Genotyping Using low quality DNA templates\n\n"
           "Functions:\n"
           "0. Exit.\n");
    long choice = -1;
    int read = scanf("%ld", &choice);
    /* The table is read once, so that filling it is not optimised away. */
    volatile double largest = factorial_table[100];
    (void)largest;
    free(factorial_table);
    free(log_buffer);
    fclose(results_file);
    return read == 1 && choice == 0 ? 0 : 1;
}
