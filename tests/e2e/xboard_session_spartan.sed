# The version text differs between builds (its architecture tag).
s/myversion="[^"]*"/myversion="VERSION"/
