s/out of range 1\.\.[0-9]+$/out of range 1..MAX/
