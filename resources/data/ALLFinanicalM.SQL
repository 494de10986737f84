SELECT SUM(OperateItems.RMB) Total
FROM "OperateItems.DB" OperateItems
WHERE (OperateItems.InOrOut = :TmpInOrOut)
  AND (OperateItems.ExecDate >= CAST(:CurYear AS VARCHAR(4)) || CASE WHEN :CurMonth < 10 THEN "-0" ELSE "-" END || CAST(:CurMonth AS VARCHAR(2)) || "-01")
  AND (OperateItems.ExecDate <= CAST(:CurYear AS VARCHAR(4)) || CASE WHEN :CurMonth < 10 THEN "-0" ELSE "-" END || CAST(:CurMonth AS VARCHAR(2)) || "-31")
